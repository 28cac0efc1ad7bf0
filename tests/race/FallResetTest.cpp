// A rider who leaves the roofs is put back on the track, on every level: nothing can be
// left by falling.
#include "tests/race/RaceFixture.h"

#include "game/race/CheckPointController.h"
#include "game/race/FallReset.h"
#include "game/rider/controlHub.h"

#include <algorithm>

namespace race_test {
namespace {

class Falls : public RaceTest {
protected:
    // The live level's fall line, from the one FallReset of the level ridden.
    float FallLine() {
        const FallReset* watch = world->find_component<FallReset>();
        EXPECT_NE(watch, nullptr);
        return watch ? watch->belowHeight : 0.0f;
    }
    glm::vec3 ResetSpot() {
        const eng::GameObject* point = CheckPointController::instance->resetPoint.get();
        EXPECT_NE(point, nullptr);
        return point ? point->transform().position() : glm::vec3(0.0f);
    }
};

// Dropped beside the roofs just below the lowest deck, the rider is back at the reset point
// within a second, on each level and on the free ride.
TEST_F(Falls, EveryLevelPutsAFallenRiderBackWithinASecond) {
    StartStore();
    for (int level = 0; level <= 15; ++level) {
        SCOPED_TRACE(level);
        const bool free = level == 0;
        OpenShipped(free ? 1 : level,
                    free ? MConstants::GAME_MODES::FREE : MConstants::GAME_MODES::LEVEL);
        const float line = FallLine();
        const glm::vec3 back = ResetSpot() + glm::vec3(0.0f, 1.0f, 0.0f);
        Bicycle().set_position({back.x + 400.0f, line - 0.5f, back.z});
        Frames(1);
        GameSeconds(1.0f);
        EXPECT_LT(glm::distance(Bicycle().position(), back), 2.5f);
        EXPECT_EQ(PlayerSpawner::instance->resets(), 1);
    }
}

// Held pedal and no steering on level 1 rides off the roof; the rider never falls far and
// ends the minute on the roofs.
TEST_F(Falls, PedallingOffTheRoofNeverFallsFarBelowIt) {
    StartStore();
    OpenShipped(1);
    Click("Start", "MissionInfo");
    Frames(1);
    const float line = FallLine();
    float lowest = Bicycle().position().y;
    for (int frame = 0; frame < 1800; ++frame) {
        controlHub::Instance->Vertical = 0.875f;
        controlHub::Instance->Horizontal = 0.0f;
        Frames(1);
        lowest = std::min(lowest, Bicycle().position().y);
    }
    EXPECT_GT(lowest, line - 8.0f) << "under a second of falling";
    EXPECT_GT(Bicycle().position().y, line);
}

// A fall is no race event: health and the race stay as they were.
TEST_F(Falls, AFallCostsNothing) {
    StartStore();
    OpenShipped(2);
    Bicycle().set_position({500.0f, FallLine() - 1.0f, 0.0f});
    GameSeconds(1.0f);
    EXPECT_EQ(HudMenuManager::instance->currentHealth, HudMenuManager::MAX_HEALTH);
    EXPECT_FALSE(MConstants::isGameOver);
}

} // namespace
} // namespace race_test
