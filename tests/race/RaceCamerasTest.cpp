// The race's shots over the chase camera: the ramp's view and the finish shot take the
// screen by blending in and give it back by blending out.
#include "tests/race/RaceFixture.h"

#include "engine/physics/PoseInterpolator.h"
#include "engine/physics/SphereCast.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewBlend.h"
#include "game/race/FinishCamera.h"
#include "game/race/RampController.h"
#include "game/rider/controlHub.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/bicycle/CameraSwitcher.h"

#include <cmath>

namespace race_test {
namespace {

class RaceCamerasTest : public RaceTest {
protected:
    RaceCamerasTest() {
        world->add_system<eng::PoseInterpolator>(); // drawn between steps, as in the window
        world->add_system<eng::ViewBlend>();
    }

    eng::ViewBlend::View Screen() const { return eng::ViewBlend::screen(*world); }
    const eng::Camera* Chase() { return Find("MainCamera").get_component<eng::Camera>(); }
    // Degrees between where the screen looks and the way to the rider.
    float OffRider() {
        const eng::ViewBlend::View v = Screen();
        const glm::vec3 to = glm::normalize(Bicycle().position() - v.position);
        const glm::vec3 look = v.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        return glm::degrees(std::acos(std::clamp(glm::dot(to, look), -1.0f, 1.0f)));
    }
};

TEST_F(RaceCamerasTest, TheFinishShotBlendsInWatchesTheRiderAndGivesTheScreenBack) {
    StartStore();
    OpenShipped(1);
    Click("Start", "MissionInfo"); // the story shot blends out to the chase camera
    Frames(60);
    ASSERT_EQ(Screen().camera, Chase()) << Screen().camera->game_object().name;
    const glm::vec3 chase_at = Screen().position;
    HudMenuManager::instance->GameComplete();
    Frames(1);
    const eng::Camera* shot = Find("FinishCamera").get_component<eng::Camera>();
    EXPECT_EQ(Screen().camera, shot);
    EXPECT_LT(glm::distance(Screen().position, chase_at), 1.0f) << "a blend, not a cut";
    EXPECT_TRUE(world->system<eng::ViewBlend>()->blending());
    Frames(60);
    EXPECT_FALSE(world->system<eng::ViewBlend>()->blending());
    EXPECT_LT(OffRider(), 10.0f);
    EXPECT_FALSE(eng::sphere_overlaps(*world->system<eng::PhysicsWorld>(), Screen().position, 0.3f,
                                      nullptr));
    MConstants::isGameOver = false; // revived: the race goes on behind the chase camera
    MConstants::isPlayerWin = false;
    Frames(1);
    EXPECT_EQ(Screen().camera, Chase());
    EXPECT_TRUE(world->system<eng::ViewBlend>()->blending());
    Frames(60);
    EXPECT_FALSE(world->system<eng::ViewBlend>()->blending());
}

TEST_F(RaceCamerasTest, ARampViewBlendsInAndOutOverTheChaseCamera) {
    StartStore();
    OpenShipped(1);
    Click("Start", "MissionInfo"); // the story shot blends out to the chase camera
    Frames(60);
    RampController* ramp = world->find_component<RampController>();
    ASSERT_NE(ramp, nullptr) << "level 1 has a ramp view";
    ramp->SwitchCamera(Bicycle().game_object());
    Frames(1);
    ASSERT_NE(Screen().camera, Chase());
    EXPECT_TRUE(world->system<eng::ViewBlend>()->blending());
    GameSeconds(RampController::ViewSeconds + 0.1f);
    EXPECT_EQ(Screen().camera, Chase());
    EXPECT_TRUE(world->system<eng::ViewBlend>()->blending()) << "back to the chase, blended";
}

// The rider's own view rides with the bicycle as it is drawn: pedalling away at 60 frames
// a second over 50 physics steps, the bicycle holds still before the eye.
TEST_F(RaceCamerasTest, TheRidersViewHoldsTheBicycleStillBetweenSteps) {
    StartStore();
    OpenShipped(1);
    Click("Start", "MissionInfo");
    Frames(60);
    world->find_component<pkg::CameraSwitcher>()->SwitchCamera();
    pkg::RiderInput& hub = *controlHub::Instance;
    const auto pedal = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            hub.Vertical = 0.875f;
            Frames(1);
        }
    };
    pedal(90);
    ASSERT_EQ(Screen().camera->game_object().name, "FrontCamera");
    ASSERT_GT(pkg::BicycleController::bikeSpeed, 10.0f);
    glm::vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 60; ++i) {
        pedal(1);
        const eng::ViewBlend::View v = Screen();
        const glm::vec3 seen =
            glm::conjugate(v.rotation) * (eng::drawn_pose(*world, Bicycle()).position - v.position);
        low = glm::min(low, seen);
        high = glm::max(high, seen);
    }
    EXPECT_LT(glm::length(high - low), 0.01f);
}

} // namespace
} // namespace race_test
