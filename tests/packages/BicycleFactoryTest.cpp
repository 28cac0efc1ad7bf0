/*
 * Builds bicycles with BuildBicycle in a fresh World per test and checks what comes back. One test
 * inspects the returned BicycleParts for tags, names, components and parent links. The other two
 * build an inactive template, instantiate its root and activate the copy, first to check where its
 * references lead, then to ride it on a ground box under physics. The returned parts still
 * describe the template, so the copy's own pieces must be reached through the copy.
 */
#include "packages/bicycle/BicycleFactory.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/bicycle/RiderAnimation.h"
#include "packages/bicycle/RiderInput.h"
#include "packages/carcontrol/WheelCollider.h"

#include <gtest/gtest.h>

namespace {

TEST(BicycleFactoryTest, BuildsTheTreeTheRaceLooksFor) {
    eng::World world;
    world.add_system<eng::PhysicsWorld>();
    const pkg::BicycleParts parts = pkg::BuildBicycle(world, {.vehicleNumber = 3});
    // ASSERT ends the test here, since the lines below dereference the root; an EXPECT would carry
    // on into a null pointer.
    ASSERT_NE(parts.root, nullptr);
    EXPECT_EQ(parts.root->tag, "Player");
    EXPECT_NE(parts.root->get_component<eng::Rigidbody>(), nullptr);
    auto* controller = parts.root->get_component<pkg::BicycleController>();
    ASSERT_NE(controller, nullptr);
    // Compared with the defaults for the same number, 3, so a factory that ignored vehicleNumber
    // would show up wherever the speeds differ.
    EXPECT_EQ(controller->stats().Speed, pkg::DefaultBicycleStats(3).Speed);
    EXPECT_EQ(controller->CoM.get(), &parts.com->transform());

    EXPECT_EQ(parts.trigger->tag, "PlayerCollider");
    ASSERT_NE(parts.trigger->get_component<eng::Collider>(), nullptr);
    EXPECT_TRUE(parts.trigger->get_component<eng::Collider>()->is_trigger());

    EXPECT_EQ(parts.pedals->name, "bicycle_pedals");
    EXPECT_EQ(parts.pedalLeft->transform().parent(), &parts.pedals->transform());
    EXPECT_EQ(parts.pedalRight->transform().parent(), &parts.pedals->transform());
    EXPECT_EQ(parts.rider->name, "char_anim");
    EXPECT_NE(parts.rider->get_component<pkg::RiderAnimation>(), nullptr);
    EXPECT_EQ(parts.com->name, "CoM");
    EXPECT_NE(parts.frontWheel->get_component<pkg::WheelCollider>(), nullptr);
    EXPECT_NE(parts.rearWheel->get_component<pkg::WheelCollider>(), nullptr);
}

TEST(BicycleFactoryTest, ACopyOfATemplatePointsAtItsOwnParts) {
    // No PhysicsWorld is added because this test never ticks; it only follows references.
    eng::World world;
    const pkg::BicycleParts parts = pkg::BuildBicycle(world, {.active = false});
    eng::GameObject& copy = world.instantiate(*parts.root);
    copy.set_active(true);
    auto* controller = copy.get_component<pkg::BicycleController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->CoM.get(), nullptr);
    // Not being null is too weak a check: a reference still aimed at the template's marker would
    // pass it, but that marker's root is the template, not the copy.
    EXPECT_EQ(&controller->CoM->game_object().transform().root(), &copy.transform());
}

} // namespace

namespace {

// The race keeps an inactive template per bicycle and spawns a copy 1 m above the start.
TEST(BicycleFactoryTest, ASpawnedCopyOfATemplateRides) {
    eng::World world;
    world.add_system<eng::PhysicsWorld>();
    auto& hub = world.create("gameScenario").add_component<pkg::RiderInput>();
    eng::GameObject& ground = world.create("ground");
    ground.transform().set_position({0.0f, -0.5f, 0.0f});
    // 1 m thick and centred at y = -0.5, so the top face lies at y = 0.
    ground.add_component<eng::BoxCollider>().set_size({200.0f, 1.0f, 200.0f});
    const pkg::BicycleParts parts = pkg::BuildBicycle(world, {.vehicleNumber = 2, .active = false});
    eng::GameObject& copy = world.instantiate(*parts.root);
    copy.transform().set_position({3.0f, 1.0f, 0.0f});
    copy.set_active(true);
    hub.Vertical = 0.875f;
    // 150 steps of 0.02 s make 3 s, which covers the drop from 1 m and the run up to speed.
    for (int i = 0; i < 150; ++i) {
        world.tick(0.02f);
    }
    auto* ridden = copy.get_component<pkg::BicycleController>();
    // In km/h, so the bar is about 4.2 m/s.
    EXPECT_GT(ridden->speed, 15.0f);
    EXPECT_FALSE(ridden->crashed());
    EXPECT_TRUE(ridden->frontGrounded() && ridden->rearGrounded());
    EXPECT_EQ(parts.root->transform().position(), glm::vec3(0.0f)); // the template stays put
    // Looked up by name under the copy, as parts.rearWheel is the template's wheel.
    EXPECT_TRUE(pkg::FindBicyclePart(copy.transform(), "wheel_rear")
                    ->game_object()
                    .get_component<pkg::WheelCollider>()
                    ->isGrounded());
}

} // namespace
