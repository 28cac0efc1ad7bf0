/*
 * Checks how a level releases its opponents, lists their times, switches its intro cameras and
 * obeys the save record, plus two small helpers that hide the start area and place copies. The
 * first three tests use a bare world stepped by hand. The last two use the shared race fixture,
 * because they need a save store or a bicycle. Objects whose components read fields on waking are
 * built inactive, filled in, and only then activated.
 */
#include "tests/race/RaceFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/race/CreateCheckPoint.h"
#include "game/race/IndicatorController.h"
#include "game/race/Level.h"
#include "game/race/LevelsManager.h"
#include "game/race/StartHider.h"
#include "packages/aicar/AICarController.h"
#include "packages/aicar/AICarFactory.h"

#include <gmock/gmock.h>

namespace race_test {
namespace {

// A level with three opponents, in a world without physics (the cars stand still).
class Opponents : public ::testing::Test {
protected:
    Opponents() {
        ResetRunState();
        // The rank is static and ResetRunState leaves it alone, so this fixture clears it before
        // and after each test. A value left behind would carry over to the next test's cars.
        pkg::AICarController::playerRank.reset();
        eng::GameObject& object = world.create("Level");
        object.set_active(false);
        level = &object.add_component<Level>();
        for (int i = 0; i < 3; ++i) {
            pkg::AICarController& car = pkg::BuildAICar(world);
            // Each car starts disabled, so a true from Enabled() later means that something
            // switched it on after set-up.
            car.set_enabled(false);
            level->smartCarList.push_back(car);
        }
        // Activation waits until the list holds all three cars, so the level wakes with its
        // opponents in place. The single frame then lets it start.
        object.set_active(true);
        runner.run_frames(1);
    }
    ~Opponents() override { pkg::AICarController::playerRank.reset(); }
    std::vector<bool> Enabled() const {
        std::vector<bool> out;
        for (const auto& car : level->smartCarList) {
            out.push_back(car->enabled());
        }
        return out;
    }

    eng::World world;
    eng::HeadlessRunner runner{world};
    Level* level = nullptr;
};

TEST_F(Opponents, StartOneAfterAnotherOneAndAHalfSecondsApart) {
    level->DeActiveCameras();
    runner.run_frames(1);
    EXPECT_THAT(Enabled(), ::testing::ElementsAre(true, false, false));
    runner.run_seconds(1.45f);
    EXPECT_THAT(Enabled(), ::testing::ElementsAre(true, false, false));
    runner.run_seconds(0.1f);
    EXPECT_THAT(Enabled(), ::testing::ElementsAre(true, true, false));
    runner.run_seconds(1.5f);
    EXPECT_THAT(Enabled(), ::testing::ElementsAre(true, true, true));
    level->activeCars(); // beyond the list: nothing
}

TEST_F(Opponents, TimesListHoldsPlaceholdersForUnfinishedCarsAndRealTimesSorted) {
    for (const auto& car : level->smartCarList) {
        car->set_enabled(true);
    }
    runner.run_seconds(2.0f);
    // The finish is faked relative to the car's own start, so its time is 42 s whatever the clock
    // says. The finisher is the second car in the list, so finding 42 at index 0 also shows that
    // the list was sorted.
    level->smartCarList[1]->endTime = level->smartCarList[1]->startTime + 42.0f;
    level->setTimesList();
    ASSERT_EQ(level->timesList.size(), 3u);
    EXPECT_EQ(level->timesList[0], 42.0f);
    for (int i = 1; i < 3; ++i) {
        EXPECT_GE(level->timesList[i], 800.0f);
        EXPECT_LE(level->timesList[i], 999.0f);
    }
    EXPECT_LE(level->timesList[1], level->timesList[2]);
}

TEST_F(Opponents, IntroCamerasShowOneAtATime) {
    for (int i = 0; i < 3; ++i) {
        level->CamerasList.push_back(world.create("Intro" + std::to_string(i + 1)));
    }
    // The camera number counts from one: 2 shows the entry at index 1, named "Intro2".
    level->ActiveCamera(2);
    EXPECT_FALSE(level->CamerasList[0]->active_self());
    EXPECT_TRUE(level->CamerasList[1]->active_self());
    EXPECT_FALSE(level->CamerasList[2]->active_self());
    level->DeActiveCameras();
    EXPECT_FALSE(level->CamerasList[1]->active_self());
}

TEST_F(RaceTest, TheSavedModeSwitchesOpponentsAndTheirIndicatorOffAndTheRankSpeedsThemUp) {
    PlayerDataSerializeable& record = StartStore();
    record.CurrentMode = 1;
    record.Rank = 5;
    eng::GameObject& object = world->create("Level");
    object.set_active(false);
    Level& level = object.add_component<Level>();
    pkg::AICarController& car = pkg::BuildAICar(*world, {{0, 0, 0}, {1, 0, 0, 0}, nullptr, 100.0f});
    level.smartCarList.push_back(car);
    eng::GameObject& indicator = world->create("Indicator");
    indicator.add_component<IndicatorController>();
    eng::GameObject& manager = world->create("LevelsManager");
    manager.set_active(false);
    manager.add_component<LevelsManager>().Levels = {level};
    // The manager wakes last, when the record, the level and its car are all ready. Level 1 is the
    // current level that ResetRunState has set.
    manager.set_active(true); // activates level 1
    Frames(2);
    EXPECT_TRUE(object.active_self());
    EXPECT_FALSE(car.game_object().active_self());
    EXPECT_FALSE(indicator.active_self());
    EXPECT_EQ(pkg::AICarController::playerRank, 5);
    pkg::AICarController::playerRank.reset();
}

TEST_F(RaceTest, TheStartAreaHidesOnceRiddenThroughAndTheAuthoringAidPlacesCopies) {
    StartStore();
    OpenLevel("level = 1\n[start]\nposition = [0,0,0]\n[[deck]]\nsize = [40,1,40]\n"
              "position = [0,-0.5,0]\n[finish]\nposition = [0,1,15]\n");
    eng::GameObject& gate = world->create("StartGate");
    gate.set_active(false);
    gate.transform().set_position({5, 0.5f, 5});
    gate.add_component<eng::BoxCollider>().set_trigger(true);
    gate.add_component<StartHider>();
    gate.set_active(true);
    // The gate's trigger stands at the very point the bicycle is put, so the physics reports the
    // contact within the few frames RideTo runs.
    RideTo({5, 0.5f, 5});
    EXPECT_FALSE(gate.active_self());

    eng::GameObject& aid = world->create("Aid");
    CreateCheckPoint& create = aid.add_component<CreateCheckPoint>();
    create.clone = Find("Finish");
    create.parent = world->create("Track");
    create.transformPos = world->create("Here");
    create.transformPos->transform().set_position({7, 1, 9});
    eng::GameObject* copy = create.createObject();
    ASSERT_NE(copy, nullptr);
    // The copy takes its place from transformPos and hangs under parent. "Track" was never moved
    // from where it was created.
    EXPECT_EQ(copy->transform().position(), glm::vec3(7, 1, 9));
    EXPECT_EQ(&copy->transform().parent()->game_object(), create.parent.get());
}

} // namespace
} // namespace race_test
