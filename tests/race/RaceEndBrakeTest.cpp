// Past the finish the bicycle brakes to a stop on the roof; it never rolls on behind the
// results, even with the pedal still held.
#include "tests/race/RaceFixture.h"

#include "game/race/CheckPoint.h"
#include "game/rider/controlHub.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace race_test {
namespace {

TEST_F(RaceTest, PastTheFinishTheBicycleBrakesToAStopOnTheRoof) {
    StartStore();
    OpenShipped(1); // the finish at x = 56 on a roof that ends at x = 68, ridden east
    Click("Start", "MissionInfo");
    Frames(1);
    CheckPoint::SetTriggerEnabled(Find("Finish"), true); // as if every ring were passed
    eng::Transform& bicycle = Bicycle();
    bicycle.set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    bicycle.set_position({48.0f, 0.9f, 52.0f});
    auto* body = bicycle.game_object().get_component<eng::Rigidbody>();
    body->set_linear_velocity({12.0f, 0.0f, 0.0f}); // 43 km/h
    float furthest = 0.0f;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        controlHub::Instance->Vertical = 0.875f; // the player keeps pedalling
        Frames(1);
        furthest = std::max(furthest, bicycle.position().x);
    }
    ASSERT_TRUE(MConstants::isPlayerWin);
    EXPECT_TRUE(Active("GameOverPanel"));
    EXPECT_GT(furthest, 55.0f) << "past the line";
    EXPECT_LT(furthest, 67.0f) << "stopped before the roof's end";
    EXPECT_GT(bicycle.position().y, -0.5f) << "still on the roof";
    EXPECT_EQ(PlayerSpawner::instance->resets(), 0);
}

} // namespace
} // namespace race_test
