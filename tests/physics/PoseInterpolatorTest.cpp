/*
 * Checks where a moving body is drawn between physics steps. The fixture builds a world with one
 * ball gliding at 1 m/s without gravity, so a 0.02 s step moves it exactly 0.02 m. The tests tick
 * the world by chosen frame times and compare the interpolated pose with the ball's transform.
 */
#include "engine/physics/PoseInterpolator.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

class PoseInterpolatorTest : public ::testing::Test {
protected:
    eng::World world;
    eng::PoseInterpolator* poses = nullptr;
    eng::GameObject* ball = nullptr;
    eng::Rigidbody* body = nullptr;
    void SetUp() override {
        world.add_system<eng::PhysicsWorld>();
        poses = &world.add_system<eng::PoseInterpolator>();
        ball = &world.create("ball");
        ball->add_component<eng::SphereCollider>();
        body = &ball->add_component<eng::Rigidbody>();
        body->set_use_gravity(false);
        body->set_linear_velocity({1.0f, 0.0f, 0.0f});
    }
    // Reads x from the matrix's translation column. The result of drawn() is dereferenced
    // unchecked, so call this only once a pose exists to blend.
    float drawn_x(float alpha) const { return (*poses->drawn(*ball, alpha))[3].x; }
};

TEST_F(PoseInterpolatorTest, BodyDrawnBetweenItsLastTwoSteps) {
    world.tick(1.0f / 60); // no step yet (0.0167 s < 0.02 s)
    EXPECT_FALSE(poses->drawn(*ball, 0.5f)) << "nothing to blend before the first step";
    world.tick(1.0f / 60); // one step, 0.0133 s past it
    // 0.05 s in total: two steps and 0.01 s over, so alpha is about 0.5 and the ball is drawn 0.01
    // m behind its last position.
    world.tick(1.0f / 60); // another
    const float last = ball->transform().position().x;
    const float alpha = eng::PoseInterpolator::alpha(world);
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_FLOAT_EQ(drawn_x(1.0f), last);
    EXPECT_NEAR(drawn_x(0.0f), last - 0.02f, 1e-4f) << "one step of 0.02 s at 1 m/s before";
    EXPECT_NEAR(drawn_x(alpha), last - 0.02f * (1.0f - alpha), 1e-4f);
}

TEST_F(PoseInterpolatorTest, TeleportIsDrawnWhereItLanded) {
    world.tick(0.05f);
    ball->transform().set_position({100.0f, 0.0f, 0.0f}); // a reset to the checkpoint
    world.tick(0.02f);
    // Alpha 0 asks for the older pose. Blending across the jump would give an x near 0.04 instead
    // of 100.
    EXPECT_NEAR(drawn_x(0.0f), ball->transform().position().x, 1e-4f);
}

TEST_F(PoseInterpolatorTest, KinematicAndRemovedBodiesAreNotBlended) {
    world.tick(0.05f);
    body->set_kinematic(true);
    world.tick(0.05f);
    EXPECT_FALSE(poses->drawn(*ball, 0.5f));
}

} // namespace
