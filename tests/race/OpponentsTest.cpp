// A level that turns its opponents on (a test fixture; the shipped levels keep them off
// through the save record's mode): the whole race headless, through the real components.
#include "tests/race/RaceFixture.h"

#include "engine/render/Camera.h"
#include "game/marks/SAICSkidmarks.h"
#include "game/race/Level.h"
#include "game/race/LevelsManager.h"
#include "game/scenery/LightsController.h"
#include "packages/aicar/AICarController.h"

namespace race_test {
namespace {

constexpr int FixtureLevel = 7;

class OpponentRace : public RaceTest {
protected:
    OpponentRace() { pkg::AICarController::playerRank.reset(); }
    ~OpponentRace() override { pkg::AICarController::playerRank.reset(); }

    void Open(int mode) {
        StartStore();
        Record().CurrentMode = mode;
        const std::string file = std::string(RB_SOURCE_DIR) + "/tests/race/levels/opponents.toml";
        LevelFile::Result read = LevelFile::Read(file);
        ASSERT_TRUE(read.ok()) << read.problems.at(0).ToString();
        auto library = std::make_shared<LevelLibrary>();
        library->Add(std::move(*read.level));
        OpenRace(library, FixtureLevel);
        for (const auto& car : LevelsManager::instance->NumberedLevel(FixtureLevel)->smartCarList) {
            cars.push_back(car.get());
        }
        ASSERT_EQ(cars.size(), 2u);
    }
    void ConfirmMission() {
        ASSERT_TRUE(Active("MissionInfo"));
        Click("Start", "MissionInfo");
        Frames(1);
        ASSERT_TRUE(MConstants::isGameStarted);
    }
    static float Kmh(const pkg::AICarController& car) {
        return glm::length(car.game_object().get_component<eng::Rigidbody>()->linear_velocity()) *
               3.6f;
    }

    std::vector<pkg::AICarController*> cars;
};

TEST_F(OpponentRace, StartStaggeredDriveTheLoopKeepToTheBrakeZoneFinishAndLeaveMarks) {
    Open(0);
    // Waiting for the mission panel: the story camera, then each intro camera in turn; the
    // cars wait too.
    EXPECT_TRUE(Active("StoryCamera"));
    EXPECT_FALSE(Active("IntroCamera 1"));
    GameSeconds(3.1f);
    EXPECT_TRUE(Active("IntroCamera 1"));
    GameSeconds(3.0f);
    EXPECT_FALSE(Active("IntroCamera 1"));
    EXPECT_TRUE(Active("IntroCamera 2"));
    EXPECT_FALSE(cars[0]->enabled() || cars[1]->enabled());

    ConfirmMission();
    Frames(1);
    EXPECT_FALSE(Active("IntroCamera 2"));
    EXPECT_FALSE(Active("StoryCamera"));
    EXPECT_TRUE(cars[0]->enabled());
    EXPECT_FALSE(cars[1]->enabled());
    GameSeconds(1.4f);
    EXPECT_FALSE(cars[1]->enabled());
    GameSeconds(0.15f);
    EXPECT_TRUE(cars[1]->enabled());

    // Round the loop until both have finished (a lap, and the crossing after it).
    float fastest_late_in_zone = 0.0f;
    float slowest_late_in_zone = 1000.0f;
    bool lights_on = false;
    for (int frame = 0;
         frame < 60 * 90 && LevelsManager::instance->totalVehicleReachedBeforePlayer < 2; ++frame) {
        Frames(1);
        for (pkg::AICarController* car : cars) {
            const glm::vec3 p = car->transform().position();
            if (car->currentLap <= 1 && std::abs(p.x - 40.0f) < 6.0f && p.z > -4.0f && p.z < 8.0f) {
                EXPECT_TRUE(car->inBrakeZone);
                fastest_late_in_zone = std::max(fastest_late_in_zone, Kmh(*car));
                slowest_late_in_zone = std::min(slowest_late_in_zone, Kmh(*car));
            }
            lights_on = lights_on ||
                        car->game_object().get_component_in_children<LightsController>()->isLightOn;
        }
    }
    EXPECT_EQ(LevelsManager::instance->totalVehicleReachedBeforePlayer, 2);
    for (pkg::AICarController* car : cars) {
        EXPECT_EQ(car->currentLap, 2);
        EXPECT_LT(car->endTime - car->startTime, 90.0f); // a real time, not the placeholder
        EXPECT_TRUE(car->inBrakeZone);                   // slowing down past the line
    }
    EXPECT_LT(fastest_late_in_zone, 25.0f + 3.0f);
    EXPECT_GT(slowest_late_in_zone, 15.0f);
    EXPECT_TRUE(lights_on);
    EXPECT_FALSE(MConstants::isGameOver); // the player's race goes on

    // The corners made the tyres slip: marks in the scene's one mesh.
    const SAICSkidmarks* marks = world->find_component<SAICSkidmarks>();
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(world->find_components<SAICSkidmarks>().size(), 1u);
    EXPECT_GT(marks->numMarks, 10);
    EXPECT_GT(marks->mesh()->triangles.size(), 0u);
}

TEST_F(OpponentRace, TheSavedModeKeepsThemOff) {
    Open(1);
    ConfirmMission();
    GameSeconds(5.0f);
    for (pkg::AICarController* car : cars) {
        EXPECT_FALSE(car->game_object().active_self());
    }
    EXPECT_FALSE(Active("OpponentsIndicator"));
    EXPECT_EQ(world->find_component<SAICSkidmarks>()->numMarks, 0);
}

} // namespace
} // namespace race_test
