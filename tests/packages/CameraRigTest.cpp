#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewBlend.h"
#include "packages/cameras/FollowTarget.h"
#include "packages/cameras/OrbitCamera.h"
#include "packages/cameras/SmoothLookAt.h"
#include "packages/carcontrol/CarCameraRig.h"
#include "tests/packages/RideFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The target turns round and moves on: the rig swings round after it, then sits behind
    // again. (A jump farther than a reset's distance would put it there at once.)
    s.target.transform().set_euler_angles({0.0f, -90.0f, 0.0f});
    s.target.transform().set_position({13.0f, 0.0f, 5.0f});
    s.frames(1);
    EXPECT_GT(glm::length(s.camera.transform().position() -
                          glm::vec3(13.0f + follow.distance, follow.height, 5.0f)),
              1.0f);
    s.frames(240);
    EXPECT_LT(glm::length(s.camera.transform().position() -
                          glm::vec3(13.0f + follow.distance, follow.height, 5.0f)),
              0.05f);
    EXPECT_LT(look_error(s.camera.transform(), {13.0f, follow.lookHeight, 5.0f}), 0.5f);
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

// Where the screen shows a point: its place in the eye's frame of the view drawn this frame
// (x right, y up, z ahead), as the renderer would place it.
glm::vec3 on_screen(const eng::World& world, glm::vec3 point) {
    const eng::ViewBlend::View view = eng::ViewBlend::screen(world);
    return glm::conjugate(view.rotation) * (point - view.position);
}

glm::vec3 drawn_at(const eng::World& world, const eng::GameObject& object) {
    return eng::drawn_pose(world, object.transform()).position;
}

// The most a point moved on screen over a run of frames, metres, in the eye's frame; and
// only across the view (x, y) for a camera that turns after a body from a standing place.
struct Spread {
    glm::vec3 low{1e9f}, high{-1e9f};
    void add(glm::vec3 p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    float all() const { return glm::length(high - low); }
    float across() const { return glm::length(glm::vec2(high - low)); }
};

enum class Follower { Child, Follow, CarRig, LookAt, Orbit };

struct StillCase {
    Follower follower;
    float hertz; // display frames a second; physics steps at 50
    const char* name;
};

class HeldStillOnScreenTest : public testing::TestWithParam<StillCase> {};

// Physics steps at 50 Hz while the screen runs at its own rate: each frame the body is
// drawn between its last two steps. A camera that follows the body rigidly must see it
// where the body is drawn, not where the last step left it, or the body shakes on screen
// by up to a step's travel (20 cm at 10 m/s) in a beat of the two rates.
TEST_P(HeldStillOnScreenTest, ABodyAtTenMetresASecondHoldsStillBeforeItsCamera) {
    const StillCase c = GetParam();
    Scene s;
    s.world.add_system<eng::PoseInterpolator>();
    s.target.add_component<eng::SphereCollider>();
    auto& body = s.target.add_component<eng::Rigidbody>();
    body.set_use_gravity(false);
    body.set_linear_velocity({0.0f, 0.0f, 10.0f});
    eng::GameObject* eye = &s.camera;
    switch (c.follower) {
    case Follower::Child:
        eye = &s.world.create("eye", &s.target);
        eye->transform().set_local_position({0.0f, 1.5f, -4.0f});
        break;
    case Follower::Follow:
        s.camera.add_component<pkg::FollowTarget>().target = s.target.transform();
        break;
    case Follower::CarRig: {
        auto& rig = s.camera.add_component<pkg::CarCameraRig>();
        rig.target = s.target.transform();
        rig.followRate = 1e6f; // rigid: any easing would show as motion, not as judder
        break;
    }
    case Follower::LookAt: {
        s.camera.transform().set_position({6.0f, 2.0f, 20.0f});
        auto& look = s.camera.add_component<pkg::SmoothLookAt>();
        look.target = s.target.transform();
        look.smooth = false;
        break;
    }
    case Follower::Orbit: {
        auto& orbit = s.camera.add_component<pkg::OrbitCamera>();
        orbit.target = s.target.transform();
        orbit.autoRotateSpeed = 0.0f;
        break;
    }
    }
    eye->add_component<eng::Camera>();
    const float frame = 1.0f / c.hertz;
    for (int i = 0; i < 10; ++i) {
        s.world.tick(frame);
    }
    Spread seen;
    for (int i = 0; i < 120; ++i) {
        s.world.tick(frame);
        seen.add(on_screen(s.world, drawn_at(s.world, s.target)));
    }
    const float moved = c.follower == Follower::LookAt ? seen.across() : seen.all();
    EXPECT_LT(moved, 0.01f) << "the body moved " << moved * 100.0f << " cm on screen";
}

INSTANTIATE_TEST_SUITE_P(Rates, HeldStillOnScreenTest,
                         testing::Values(StillCase{Follower::Child, 30.0f, "Child30"},
                                         StillCase{Follower::Child, 144.0f, "Child144"},
                                         StillCase{Follower::Follow, 30.0f, "Follow30"},
                                         StillCase{Follower::Follow, 60.0f, "Follow60"},
                                         StillCase{Follower::Follow, 144.0f, "Follow144"},
                                         StillCase{Follower::CarRig, 60.0f, "CarRig60"},
                                         StillCase{Follower::LookAt, 60.0f, "LookAt60"},
                                         StillCase{Follower::Orbit, 60.0f, "Orbit60"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The race's chase camera (the rig's defaults) behind a bicycle that pedals on at its top
// speed: the bicycle holds still on screen, at the common display rates.
TEST(ChaseCameraTest, ABicycleAtASteadySpeedHoldsStillOnScreen) {
    for (const float hertz : {60.0f, 144.0f}) {
        ride::Ride r;
        r.world.add_system<eng::PoseInterpolator>();
        eng::GameObject& camera = r.world.create("camera");
        camera.add_component<eng::Camera>();
        camera.add_component<pkg::FollowTarget>().target = r.parts.root->transform();
        r.hub.Vertical = 1.0f;
        float before = -1.0f;
        for (int second = 0; second < 30 && std::abs(r.speed() - before) > 0.02f; ++second) {
            before = r.speed();
            for (int i = 0; i < static_cast<int>(hertz); ++i) {
                r.world.tick(1.0f / hertz);
            }
        }
        ASSERT_GT(r.speed(), 5.0f);
        Spread seen;
        for (int i = 0; i < 120; ++i) {
            r.world.tick(1.0f / hertz);
            seen.add(on_screen(r.world, drawn_at(r.world, *r.parts.root)));
        }
        EXPECT_LT(seen.all(), 0.01f) << hertz << " Hz: the bicycle moved " << seen.all() * 100.0f
                                     << " cm on screen at " << r.speed() << " m/s";
    }
}

// Drives its body round a circle at a steady speed and turn rate, as a rider in a long
// corner: the velocity along the heading, both turning together.
struct Circler : eng::Component {
    float speed = 10.0f;    // m/s
    float turn_rate = 0.8f; // rad/s
    float heading = 0.0f;   // rad
    void fixed_update() override {
        heading += turn_rate * time().delta_time();
        auto* body = game_object().get_component<eng::Rigidbody>();
        body->set_linear_velocity(glm::vec3(std::sin(heading), 0.0f, std::cos(heading)) * speed);
        body->set_angular_velocity({0.0f, turn_rate, 0.0f});
    }
};

float yaw_of(glm::vec3 v) {
    return std::atan2(v.x, v.z);
}

// In a steady turn the camera's heading trails the rider's by at most a quarter second,
// so the road ahead stays in view; its horizon stays level.
TEST(ChaseCameraTest, TrailsTheHeadingInATurnByAQuarterSecondAtMost) {
    for (const float turn_rate : {0.5f, 1.2f}) {
        Scene s;
        s.world.add_system<eng::PoseInterpolator>();
        s.target.add_component<eng::SphereCollider>();
        s.target.add_component<eng::Rigidbody>().set_use_gravity(false);
        s.target.add_component<Circler>().turn_rate = turn_rate;
        s.camera.add_component<eng::Camera>();
        auto& follow = s.camera.add_component<pkg::FollowTarget>();
        follow.target = s.target.transform();
        s.frames(180); // into the turn
        float worst = 0.0f, roll = 0.0f;
        for (int i = 0; i < 120; ++i) {
            s.frames(1);
            const float rider = yaw_of(eng::drawn_pose(s.world, s.target.transform()).forward());
            const float behind = yaw_of(s.camera.transform().forward());
            float lag = std::remainder(rider - behind, 6.2831853f) / turn_rate;
            worst = std::max(worst, lag);
            roll = std::max(roll, std::abs(s.camera.transform().right().y));
        }
        EXPECT_LT(worst, 0.25f) << "at " << turn_rate << " rad/s";
        EXPECT_GT(worst, 0.0f) << "it trails, never leads";
        EXPECT_LT(glm::degrees(std::asin(roll)), 0.5f);
    }
}

// A rider who rides off a roof falls out of the picture unless the camera goes down with
// them: it stays within reach and keeps them in the middle of the view all the way down.
TEST(ChaseCameraTest, FollowsARiderDownAFall) {
    Scene s;
    s.world.add_system<eng::PoseInterpolator>();
    s.target.add_component<eng::SphereCollider>();
    s.target.add_component<eng::Rigidbody>().set_linear_velocity({0.0f, 0.0f, 8.0f});
    s.camera.add_component<eng::Camera>();
    auto& follow = s.camera.add_component<pkg::FollowTarget>();
    follow.target = s.target.transform();
    s.frames(1);
    float farthest = 0.0f, off_centre = 0.0f;
    for (int i = 0; i < 180; ++i) { // three seconds of falling, 44 m down
        s.frames(1);
        const glm::vec3 rider = drawn_at(s.world, s.target);
        farthest = std::max(farthest, glm::distance(s.camera.transform().position(), rider));
        off_centre = std::max(off_centre, look_error(s.camera.transform(), rider));
    }
    ASSERT_LT(s.target.transform().position().y, -40.0f);
    EXPECT_LT(farthest, glm::length(glm::vec2(follow.distance, follow.height)) + 1.5f);
    EXPECT_LT(off_centre, 25.0f);
}

} // namespace
