#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "packages/cameras/FollowTarget.h"
#include "packages/cameras/OrbitCamera.h"
#include "packages/cameras/SmoothLookAt.h"
#include "packages/carcontrol/CarCameraRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The angle between where `eye` looks and the way to `target`, degrees.
float look_error(const eng::Transform& eye, glm::vec3 target) {
    const glm::vec3 to = glm::normalize(target - eye.position());
    return glm::degrees(std::acos(std::clamp(glm::dot(eye.forward(), to), -1.0f, 1.0f)));
}

struct Scene {
    eng::World world;
    eng::PhysicsWorld& physics = world.add_system<eng::PhysicsWorld>();
    eng::GameObject& target = world.create("target");
    eng::GameObject& camera = world.create("camera");

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.tick(1.0f / 60.0f);
        }
    }
};

TEST(FollowTargetTest, SettlesBehindAndAboveTheTargetLookingAtIt) {
    Scene s;
    s.target.transform().set_position({10.0f, 0.0f, 5.0f});
    s.target.transform().set_euler_angles({0.0f, 90.0f, 0.0f}); // heading +x
    auto& follow = s.camera.add_component<pkg::FollowTarget>();
    follow.target = s.target.transform();
    s.frames(1);
    const glm::vec3 behind{10.0f - follow.distance, follow.height, 5.0f};
    EXPECT_LT(glm::length(s.camera.transform().position() - behind), 0.01f); // placed at once
    // The target turns round and moves on: the rig eases after it, then sits behind again.
    s.target.transform().set_euler_angles({0.0f, -90.0f, 0.0f});
    s.target.transform().set_position({20.0f, 0.0f, 5.0f});
    s.frames(1);
    EXPECT_GT(glm::length(s.camera.transform().position() -
                          glm::vec3(20.0f + follow.distance, follow.height, 5.0f)),
              1.0f);
    s.frames(240);
    EXPECT_LT(glm::length(s.camera.transform().position() -
                          glm::vec3(20.0f + follow.distance, follow.height, 5.0f)),
              0.05f);
    EXPECT_LT(look_error(s.camera.transform(), {20.0f, follow.lookHeight, 5.0f}), 0.5f);
}

TEST(FollowTargetTest, StopsShortOfAWallButNotOfItsOwnTarget) {
    Scene s;
    s.target.add_component<eng::BoxCollider>().set_size({1.0f, 2.0f, 2.0f}); // the rider's own
    auto& follow = s.camera.add_component<pkg::FollowTarget>();
    follow.target = s.target.transform();
    s.frames(2);
    EXPECT_NEAR(s.camera.transform().position().z, -follow.distance, 0.01f);

    eng::GameObject& wall = s.world.create("wall");
    wall.transform().set_position({0.0f, 1.0f, -2.0f});
    wall.add_component<eng::BoxCollider>().set_size({10.0f, 6.0f, 0.4f});
    s.frames(3);
    const float z = s.camera.transform().position().z;
    EXPECT_GT(z, -1.8f); // on the target's side of the wall's face
    EXPECT_LT(z, 0.0f);
}

TEST(FollowTargetTest, ADisabledRigStaysPut) {
    Scene s;
    auto& follow = s.camera.add_component<pkg::FollowTarget>();
    follow.target = s.target.transform();
    s.frames(1);
    const glm::vec3 at = s.camera.transform().position();
    follow.set_enabled(false);
    s.target.transform().set_position({30.0f, 0.0f, 0.0f});
    s.frames(30);
    EXPECT_EQ(s.camera.transform().position(), at);
}

TEST(SmoothLookAtTest, TurnsTowardsItsTargetOverSomeFramesOnlyWhileEnabled) {
    Scene s;
    s.target.transform().set_position({10.0f, 0.0f, 0.0f}); // 90 degrees to the right
    auto& look = s.camera.add_component<pkg::SmoothLookAt>();
    look.set_enabled(false);
    look.target = s.target.transform();
    s.frames(10);
    EXPECT_NEAR(look_error(s.camera.transform(), s.target.transform().position()), 90.0f, 0.01f);
    look.set_enabled(true);
    s.frames(1);
    const float after_one = look_error(s.camera.transform(), s.target.transform().position());
    EXPECT_LT(after_one, 90.0f);
    EXPECT_GT(after_one, 45.0f); // smooth, not a snap
    s.frames(120);
    EXPECT_LT(look_error(s.camera.transform(), s.target.transform().position()), 0.5f);
    EXPECT_EQ(s.camera.transform().position(), glm::vec3(0.0f)); // it only turns
}

struct OrbitCase {
    float distance, pitch;
    float expected_distance, expected_pitch;
    const char* name;
};

class OrbitCameraTest : public testing::TestWithParam<OrbitCase> {};

TEST_P(OrbitCameraTest, KeepsWithinItsLimitsAndLooksAtTheTarget) {
    const OrbitCase c = GetParam();
    Scene s;
    s.target.transform().set_position({1.0f, 0.5f, 2.0f});
    auto& orbit = s.camera.add_component<pkg::OrbitCamera>();
    orbit.target = s.target.transform();
    orbit.autoRotateSpeed = 0.0f;
    orbit.distance = c.distance;
    orbit.pitch = c.pitch;
    s.frames(1);
    EXPECT_FLOAT_EQ(orbit.distance, c.expected_distance);
    EXPECT_FLOAT_EQ(orbit.pitch, c.expected_pitch);
    const glm::vec3 offset = s.camera.transform().position() - s.target.transform().position();
    EXPECT_NEAR(glm::length(offset), c.expected_distance, 1e-3f);
    EXPECT_NEAR(glm::degrees(std::asin(offset.y / glm::length(offset))), c.expected_pitch, 0.01f);
    EXPECT_LT(look_error(s.camera.transform(), s.target.transform().position()), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Limits, OrbitCameraTest,
                         testing::Values(OrbitCase{5.0f, 15.0f, 5.0f, 15.0f, "Inside"}, // inside
                                         OrbitCase{1.0f, 15.0f, 2.0f, 15.0f,
                                                   "TooClose"}, // too close
                                         OrbitCase{30.0f, 15.0f, 10.0f, 15.0f, "TooFar"}, // too far
                                         OrbitCase{5.0f, 80.0f, 5.0f, 60.0f, "TooHigh"}, // too high
                                         OrbitCase{5.0f, -40.0f, 5.0f, -10.0f, "TooLow"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(OrbitCameraTest, TurnsByItselfUntilDraggedAndZoomsWithinLimits) {
    Scene s;
    auto& orbit = s.camera.add_component<pkg::OrbitCamera>();
    orbit.target = s.target.transform();
    s.frames(60);
    EXPECT_NEAR(orbit.yaw, orbit.autoRotateSpeed, 0.5f); // one second of turning
    const float yaw = orbit.yaw;
    orbit.Orbit(0.25f, 0.0f);
    s.frames(1);
    EXPECT_FLOAT_EQ(orbit.yaw, yaw + 0.25f * orbit.xSpeed); // the drag, not the auto-turn
    orbit.Zoom(10.0f);
    EXPECT_FLOAT_EQ(orbit.distance, orbit.minDistance);
}

TEST(CarCameraRigTest, FindsItsCameraAndFollowsBehind) {
    Scene s;
    eng::GameObject& lens = s.world.create("lens", &s.camera);
    auto& drawn = lens.add_component<eng::Camera>();
    auto& rig = s.camera.add_component<pkg::CarCameraRig>();
    rig.target = s.target.transform();
    s.target.transform().set_position({0.0f, 0.0f, 50.0f});
    s.frames(240);
    EXPECT_EQ(rig.camera.get(), &drawn);
    EXPECT_NEAR(s.camera.transform().position().z, 50.0f - rig.distance, 0.05f);
    EXPECT_NEAR(s.camera.transform().position().y, rig.height, 0.05f);
}

} // namespace
