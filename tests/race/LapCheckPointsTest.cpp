// A lap of a lap race counts only when every checkpoint of the lap has been passed in
// order since the last one; a reset never counts a lap.
#include "tests/race/RaceFixture.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/race/CheckPoint.h"
#include "game/race/CheckPointController.h"
#include "game/race/LevelsManager.h"
#include "game/race/SpeedReadout.h"

namespace race_test {
namespace {

// A straight roof: the start, the lap line's checker, guard and line, then two checkpoints
// (reached by moving the bicycle, which is all a lap needs here).
const std::string Lap = R"(level = 1
[start]
position = [0, 0, 0]
[[deck]]
size = [60, 1, 200]
position = [0, -0.5, 50]
[[checkpoint]]
id = "a"
position = [0, 1.5, 60]
[[checkpoint]]
id = "b"
position = [0, 1.5, 90]
[laps]
count = 2
checker = { position = [0, 1.5, 10], size = [10, 4, 1] }
guard = { position = [0, 1.5, 13], size = [10, 4, 1] }
line = { position = [0, 1.5, 16], size = [10, 4, 1] }
)";

const glm::vec3 Away{-20, 0.5f, 30};

class Laps : public RaceTest {
protected:
    void SetUp() override {
        StartStore();
        OpenLevel(Lap);
    }
    void Visit(std::initializer_list<float> zs) {
        for (float z : zs) {
            RideTo({0, 0.5f, z});
            RideTo(Away);
        }
    }
    void CrossLine() { Visit({10, 13, 16}); }
    int LapsCounted() { return LevelsManager::instance->PlayerLaps; }
    bool Green(const std::string& name) {
        const auto* renderer = Find(name).get_component_in_children<eng::MeshRenderer>();
        return renderer->shared_material() == LevelsManager::instance->greenCheckPointMaterial;
    }
    std::string LapText() {
        Frames(1);
        EXPECT_TRUE(Active("LapCounter"));
        return Find("Laps").get_component<eng::Text>()->text;
    }
    const eng::GameObject* ArrowTarget() {
        return CheckPointController::instance->targetCheckPoint.get();
    }
};

TEST_F(Laps, ALapCountsOnlyWithEveryCheckpointPassedInOrder) {
    EXPECT_EQ(LapText(), "LAP 1 / 2");
    CrossLine(); // the crossing that starts the first lap
    EXPECT_EQ(LapsCounted(), 1);
    EXPECT_EQ(LapText(), "LAP 1 / 2");
    Visit({90}); // "b" before "a": its trigger is not live yet
    EXPECT_TRUE(Active("Checkpoint b"));
    Visit({60, 90});
    EXPECT_EQ(ArrowTarget(), &Find("LapTarget")) << "the arrow leads back to the line";
    CrossLine();
    EXPECT_EQ(LapsCounted(), 2);
    EXPECT_EQ(LapText(), "LAP 2 / 2");
    EXPECT_FALSE(MConstants::isGameOver);
    // The chain is set up again for the next lap.
    EXPECT_TRUE(Active("Checkpoint a"));
    EXPECT_TRUE(Green("Checkpoint a"));
    EXPECT_TRUE(Active("Checkpoint b"));
    EXPECT_FALSE(Green("Checkpoint b"));
    EXPECT_FALSE(Find("Checkpoint b").get_component<eng::SphereCollider>()->enabled());
    EXPECT_EQ(ArrowTarget(), Find("Checkpoint a").get_component<CheckPoint>()->target.get());
    Visit({60, 90});
    CrossLine();
    EXPECT_EQ(LapsCounted(), 3);
    EXPECT_EQ(LapText(), "LAP 2 / 2") << "never past the last";
    EXPECT_TRUE(MConstants::isGameOver);
    EXPECT_TRUE(MConstants::isPlayerWin);
}

// A reset after a counted lap puts the rider past the line, never behind it: riding
// through the line again from there counts nothing.
TEST_F(Laps, AResetNeverCountsALap) {
    CrossLine();
    ASSERT_EQ(LapsCounted(), 1);
    PlayerSpawner::instance->ResetCar();
    Frames(2);
    EXPECT_GT(Bicycle().position().z, 16.5f) << "past the line";
    CrossLine();
    EXPECT_EQ(LapsCounted(), 1);
    Visit({60});
    PlayerSpawner::instance->ResetCar();
    Frames(2);
    CrossLine();
    EXPECT_EQ(LapsCounted(), 1) << "half a lap and a reset are no lap";
}

// A level without a lap line has no lap counter; the speed reads in whole km/h.
TEST_F(RaceTest, TheRaceScreenShowsLapsOnLapRacesAndTheSpeedAlways) {
    StartStore();
    OpenShipped(1);
    EXPECT_FALSE(Active("LapCounter"));
    EXPECT_TRUE(Active("Speedometer"));
    EXPECT_EQ(SpeedReadout::Format(26.6f), "27 km/h");
    EXPECT_EQ(SpeedReadout::Format(-3.2f), "3 km/h");
    EXPECT_EQ(SpeedReadout::Format(0.0f), Find("Speed").get_component<eng::Text>()->text);
}

} // namespace
} // namespace race_test
