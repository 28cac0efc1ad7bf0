// The simplest rider there is, on every shipped level: it holds the pedal down and steers
// toward the guide arrow's target (the next checkpoint) by a plain proportional rule. It
// knows nothing of a level's layout, never brakes and never presses reset, so finishing
// every level with it, on the first bicycle and on the fastest, without a crash, a fall or
// a reset, shows the bicycle stays upright and on its line by itself and that each level
// can be ridden by steering at its checkpoints. Frames are one physics step long, so the
// thirty rides take a few seconds.
#include "tests/race/RaceFixture.h"

#include "game/race/CheckPointController.h"
#include "game/race/Timer.h"
#include "game/rider/controlHub.h"
#include "packages/bicycle/BicycleController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace race_test {
namespace {

// Heading error (radians, positive when the target lies to the right) times this is the
// steering; a quarter turn off is full lock.
constexpr float SteerPerRadian = 3.0f;

void Steer(pkg::RiderInput& hub, const eng::Transform& bicycle, glm::vec3 target) {
    glm::vec3 to = target - bicycle.position();
    glm::vec3 ahead = bicycle.forward();
    to.y = ahead.y = 0.0f;
    if (glm::length(to) < 1e-3f || glm::length(ahead) < 1e-3f) {
        return;
    }
    to = glm::normalize(to);
    ahead = glm::normalize(ahead);
    // With +z ahead and +x to the right, a target on the right gives a positive error.
    const float error = std::atan2(glm::cross(ahead, to).y, glm::dot(ahead, to));
    hub.Horizontal = std::clamp(error * SteerPerRadian, -1.0f, 1.0f);
    hub.Vertical = 0.875f; // the pedal, all the way down
    hub.rearBrakeOn = false;
}

struct Ride {
    int level = 0;
    int vehicle = 0;
};

std::string RideName(const ::testing::TestParamInfo<Ride>& info) {
    return "Level" + std::to_string(info.param.level) + "Bicycle" +
           std::to_string(info.param.vehicle);
}

class SimpleRiderTest : public RaceTest, public ::testing::WithParamInterface<Ride> {};

TEST_P(SimpleRiderTest, FinishesWithAStarAndNoReset) {
    const Ride ride = GetParam();
    StartStore().CurrentSelectedVehicle = ride.vehicle;
    runner = std::make_unique<eng::HeadlessRunner>(*world, 1.0f / 50.0f); // a step a frame
    OpenShipped(ride.level);
    ASSERT_TRUE(Active("MissionInfo"));
    Click("Start", "MissionInfo");
    Frames(1);
    ASSERT_TRUE(MConstants::isGameStarted);

    pkg::RiderInput& hub = *controlHub::Instance;
    float lowest = Bicycle().position().y;
    for (int frame = 0; frame < 50 * 200 && !MConstants::isGameOver; ++frame) {
        const eng::GameObject* target = CheckPointController::instance->targetCheckPoint.get();
        ASSERT_NE(target, nullptr) << "nothing to steer at";
        Steer(hub, Bicycle(), target->transform().position());
        Frames(1);
        lowest = std::min(lowest, Bicycle().position().y);
    }
    const float time = Timer::Instance->ElapsedTime();
    const int stars = Timer::Instance->getStars();
    ASSERT_TRUE(MConstants::isGameOver)
        << "still riding at " << Bicycle().position().x << ", " << Bicycle().position().z;
    EXPECT_TRUE(MConstants::isPlayerWin)
        << "lost at " << Bicycle().position().x << ", " << Bicycle().position().y << ", "
        << Bicycle().position().z << " after " << time << " s";
    EXPECT_EQ(PlayerSpawner::instance->resets(), 0); // the reset key's and a fall's
    EXPECT_GT(lowest, -2.0f) << "fell off the roofs";
    EXPECT_EQ(HudMenuManager::instance->currentHealth, HudMenuManager::MAX_HEALTH); // no crash
    EXPECT_GE(stars, 1);
    std::printf("level %2d bicycle %d: %.1f s, %d stars\n", ride.level, ride.vehicle, time, stars);
}

std::vector<Ride> EveryLevelOnTheFirstAndFifthBicycle() {
    std::vector<Ride> rides;
    for (int vehicle : {1, 5}) {
        for (int level = 1; level <= 15; ++level) {
            rides.push_back({level, vehicle});
        }
    }
    return rides;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SimpleRiderTest,
                         ::testing::ValuesIn(EveryLevelOnTheFirstAndFifthBicycle()), RideName);

} // namespace
} // namespace race_test

namespace race_test {
namespace {

// Level 2 runs straight north over two planks and a ramp. Ridden with the pedal held and
// the bars left alone, every bicycle keeps to its line and upright over the jump and the
// landing, and reaches the finish (it used to veer off after the ramp, fall over and lie
// there at 0 km/h).
TEST_F(RaceTest, RiddenStraightEveryBicycleKeepsItsLineOverTheRamp) {
    for (int vehicle = 1; vehicle <= 5; ++vehicle) {
        ResetRunState();
        StartStore().CurrentSelectedVehicle = vehicle;
        runner = std::make_unique<eng::HeadlessRunner>(*world, 1.0f / 50.0f);
        OpenShipped(2);
        Click("Start", "MissionInfo");
        Frames(1);
        pkg::RiderInput& hub = *controlHub::Instance;
        auto* bike = Bicycle().game_object().get_component<pkg::BicycleController>();
        float wander = 0.0f;
        float lean = 0.0f;
        for (int frame = 0; frame < 50 * 30 && !MConstants::isGameOver; ++frame) {
            hub.Vertical = 0.875f;
            hub.Horizontal = 0.0f;
            Frames(1);
            wander = std::max(wander, std::abs(Bicycle().position().x));
            lean = std::max(lean, std::abs(bike->leanDegrees()));
        }
        EXPECT_TRUE(MConstants::isPlayerWin) << "bicycle " << vehicle;
        EXPECT_LT(wander, 0.3f) << "bicycle " << vehicle; // metres off the line
        EXPECT_LT(lean, 5.0f) << "bicycle " << vehicle;
        EXPECT_EQ(HudMenuManager::instance->currentHealth, HudMenuManager::MAX_HEALTH);
        world->scenes().load("UIScene");
        Frames(2);
    }
}

} // namespace
} // namespace race_test
