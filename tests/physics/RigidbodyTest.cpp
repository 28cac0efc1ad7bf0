/*
 * Runs rigid bodies through fixed 0.02 s steps and compares their positions and velocities with
 * values worked out by hand. The tests build their scene through the fixture's helpers, act on a
 * body, step the world and read the result from the transform or the body. Balls made without the
 * trailing true do not fall, which keeps pushes and teleports free of gravity. Tests that loop
 * over cases destroy their objects and step once more, so that nothing carries over into the next
 * case.
 */
#include "PhysicsFixture.h"

#include <btBulletDynamicsCommon.h>

namespace physics_test {
namespace {

constexpr float kStep = 0.02f;

// Compares axis by axis, so a failure names the component that is off; the tolerance applies to
// each axis, not to the distance.
void expect_near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PhysicsTest, BodyFallsUnderGravityAndItsTransformFollows) {
    eng::Rigidbody& ball = make_ball("Ball", {0, 10, 0}, true);
    eng::GameObject& child = make_object("Seat", {0, 11, 0}, &ball.game_object());

    // Velocity is updated before position, so the drop is 9.81 * 0.0004 * 1275 = 5.003 m and the
    // ball ends near y = 4.997. The continuous formula would give 4.905 m, far outside the
    // tolerance.
    step(50); // one second

    // Semi-implicit Euler over 50 steps: 10 - g dt^2 (1 + 2 + ... + 50).
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 9.81f * kStep * kStep * 1275.0f, 1e-3f);
    EXPECT_NEAR(ball.linear_velocity().y, -9.81f, 1e-3f);
    // The child starts 1 m above the ball and has no body of its own, so it has to keep that
    // offset through the parent transform.
    EXPECT_NEAR(child.transform().position().y, ball.transform().position().y + 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodyComesToRestOnStaticFloor) {
    eng::GameObject& floor = make_object("Floor", {0, -0.5f, 0});
    add_box(floor, {20, 1, 20});
    eng::Rigidbody& ball = make_ball("Ball", {0, 2, 0}, true);

    step(150);

    // The floor is 1 m thick and centred at -0.5, so its top is y = 0 and the ball's centre
    // settles 0.25 above it.
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(glm::length(ball.linear_velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsAndVelocityCanBeCleared) {
    // The spawner's reset: place the bicycle on the checkpoint, clear its linear velocity.
    eng::Rigidbody& ball = make_ball("Ball", {0, 0, 0});
    ball.set_linear_velocity({3, 0, 0});
    ball.set_angular_velocity({0, 2, 0});
    // Without damping the spin can be compared to 1e-4 after eleven steps.
    ball.set_damping(0.0f, 0.0f);
    step(10);

    ball.transform().set_position({50, 5, 0});
    ball.set_linear_velocity(glm::vec3(0.0f));
    // Had the old 3 m/s survived, this one step would carry the ball 0.06 m past the target, well
    // over the 1e-5 tolerance.
    step();

    expect_near(ball.transform().position(), {50, 5, 0}, 1e-5f);
    expect_near(ball.angular_velocity(), {0, 2, 0}, 1e-4f); // the spin is kept
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesAndFreezingStopsAFall) {
    eng::Rigidbody& ball = make_ball("Ball", {0, 10, 0}, true);
    step(10);
    ball.set_kinematic(true); // the finish freezes the bicycle this way
    step();
    // Sampled after a step as a kinematic body, so the exact comparison below covers only the
    // force, the impulse and the 20 steps that follow.
    const glm::vec3 frozen = ball.transform().position();
    ball.add_force({0, 1000, 0});
    ball.add_impulse({1000, 0, 0});
    step(20);

    EXPECT_EQ(ball.transform().position(), frozen);
    EXPECT_EQ(ball.linear_velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, ForceActsOverOneStepAndImpulseAtOnce) {
    eng::Rigidbody& ball = make_ball("Ball", {0, 0, 0});
    ball.set_mass(2.0f);
    step();

    ball.add_impulse({4, 0, 0});
    // Read before any step: an impulse of 4 on 2 kg shows up immediately as 2 m/s.
    expect_near(ball.linear_velocity(), {2, 0, 0}, 1e-5f);
    ball.add_force({0, 100, 0}); // 100 N on 2 kg for 0.02 s
    step();
    expect_near(ball.linear_velocity(), {2, 1, 0}, 1e-4f);
    step(); // the step consumed the force
    expect_near(ball.linear_velocity(), {2, 1, 0}, 1e-4f);
}

// Force 20 on 2 kg, so the velocity change is the push per unit force times 10.
struct ExplosionRow {
    const char* why;
    glm::vec3 body;
    float radius;
    float upwards;
    glm::vec3 expected_velocity;
};

TEST_F(PhysicsTest, ExplosionPushFollowsDirectionAndFalloff) {
    // The push is 1 - distance / radius: at 5 of 10 it is 0.5, giving 5 m/s. In the upwards row
    // the centre drops to y = -5, so the direction is (0.7071, 0.7071, 0), yet the falloff still
    // uses the real distance of 5: 10 * 0.5 * 0.7071 = 3.5355. Measured from the lowered centre it
    // would be weaker.
    const ExplosionRow rows[] = {
        {"halfway to the edge: half the force, straight away", {5, 0, 0}, 10, 0, {5, 0, 0}},
        {"close in: nearly all of it", {0, 0, 1}, 10, 0, {0, 0, 9}},
        {"exactly at the radius: nothing", {10, 0, 0}, 10, 0, {0, 0, 0}},
        {"beyond the radius: nothing", {0, 12, 0}, 10, 0, {0, 0, 0}},
        {"upwards modifier lowers the centre: thrown up and out",
         {5, 0, 0},
         10,
         5,
         {3.5355f, 3.5355f, 0}},
        {"on the explosion point: straight up", {0, 0, 0}, 10, 0, {0, 10, 0}},
        {"radius 0: no falloff at any distance", {50, 0, 0}, 0, 0, {10, 0, 0}},
    };
    for (const ExplosionRow& row : rows) {
        SCOPED_TRACE(row.why);
        eng::Rigidbody& ball = make_ball("Part", row.body);
        ball.set_mass(2.0f);
        step();
        ball.add_explosion_force(20.0f, {0, 0, 0}, row.radius, row.upwards);
        expect_near(ball.linear_velocity(), row.expected_velocity, 1e-3f);
        // The destroy takes effect at the end of a frame, hence the step after it: the next row's
        // ball then starts alone.
        world.destroy(ball.game_object());
        step();
    }
}

TEST_F(PhysicsTest, ExplosionAsForceSpreadsOverTheStep) {
    eng::Rigidbody& ball = make_ball("Part", {5, 0, 0});
    step();
    ball.add_explosion_force(100.0f, {0, 0, 0}, 10.0f, 0.0f, eng::ForceMode::Force);
    // In Force mode nothing changes until the step. Half falloff leaves 50 N, which over 0.02 s
    // gives the ball, left at its default mass, 1 m/s.
    EXPECT_EQ(ball.linear_velocity(), glm::vec3(0.0f));
    step();
    expect_near(ball.linear_velocity(), {50 * kStep, 0, 0}, 1e-4f);
}

TEST_F(PhysicsTest, RestingBodySleepsUnlessKeptAwake) {
    eng::GameObject& floor = make_object("Floor", {0, -0.5f, 0});
    add_box(floor, {20, 1, 20});
    for (bool keep_awake : {false, true}) {
        SCOPED_TRACE(keep_awake ? "kept awake" : "may sleep");
        eng::Rigidbody& ball = make_ball("Ball", {0, 0.25f, 0}, true);
        ball.set_keep_awake(keep_awake);
        // 250 steps are five seconds, which leaves ample time to settle first.
        step(250); // Bullet puts a body to sleep after two quiet seconds
        ASSERT_NE(ball.bullet_body(), nullptr);
        EXPECT_EQ(ball.bullet_body()->isActive(), keep_awake);
        world.destroy(ball.game_object());
        step();
    }
}

TEST_F(PhysicsTest, FloorTakenFromUnderASleepingBodyLetsItFall) {
    for (const char* how : {"moved away", "disabled", "destroyed"}) {
        SCOPED_TRACE(how);
        // Copied into a std::string so that the comparisons below look at the text and not at
        // pointers.
        const std::string row = how;
        eng::GameObject& floor = make_object("Floor", {0, -0.5f, 0});
        eng::Collider& box = add_box(floor, {4, 1, 4});
        eng::Rigidbody& ball = make_ball("Ball", {0, 0.25f, 0}, true);
        step(250);
        // The case only means something if the ball is asleep: an awake one would fall without
        // having to be woken.
        ASSERT_FALSE(ball.bullet_body()->isActive());

        if (row == "moved away") {
            floor.transform().set_position({20, -0.5f, 0});
        } else if (row == "disabled") {
            box.set_enabled(false);
        } else {
            world.destroy(floor);
        }
        // Half a second of falling is about 1.27 m, from 0.25 to roughly -1.0. A ball left asleep
        // would still be at 0.25.
        step(25);
        EXPECT_LT(ball.transform().position().y, -0.5f);
        world.destroy(ball.game_object());
        // In the destroyed row the floor is already gone by now, and its reference must not be
        // used again.
        if (row != "destroyed") {
            world.destroy(floor);
        }
        step();
    }
}

TEST_F(PhysicsTest, CollidersOnChildrenFormOneBody) {
    eng::GameObject& floor = make_object("Floor", {0, -0.5f, 0});
    add_box(floor, {20, 1, 20});
    eng::GameObject& bike = make_object("Bike", {0, 1, 0});
    // The root carries the body but no collider; its shape comes entirely from the two spheres
    // added to the children below.
    bike.add_component<eng::Rigidbody>();
    eng::GameObject& front = make_object("Front", {1, 1, 0}, &bike);
    eng::GameObject& back = make_object("Back", {-1, 1, 0}, &bike);
    add_sphere(front, 0.5f);
    add_sphere(back, 0.5f);

    step(100);

    // Both wheels stand on the floor and stay 2 m apart: they are one rigid body.
    EXPECT_NEAR(front.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(back.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::distance(front.transform().position(), back.transform().position()), 2.0f,
                1e-4f);
}

TEST_F(PhysicsTest, CopiedTemplateSimulatesOnItsOwn) {
    eng::Rigidbody& original = make_ball("Template", {0, 0, 0});
    original.set_linear_velocity({1, 0, 0});
    // Copied after the velocity was set, so the copy must carry 1 m/s too: 50 steps take both to x
    // = 1, while their y stays at 0 and 10.
    eng::GameObject& copy = world.instantiate(original.game_object());
    copy.transform().set_position({0, 10, 0});

    step(50);

    expect_near(original.transform().position(), {1, 0, 0}, 1e-3f);
    expect_near(copy.transform().position(), {1, 10, 0}, 1e-3f);
}

} // namespace
} // namespace physics_test
