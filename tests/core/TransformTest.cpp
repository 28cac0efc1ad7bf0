/*
 * Checks how a transform's world placement follows from its local values and its parent's. The
 * fixture tests share one parent that is moved, turned and doubled in size, so a slip in the order
 * of scale, rotation and translation shows in the numbers. The Euler and look-at tests use a
 * parentless transform in a world of their own.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

void expect_near(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing::Test {
protected:
    eng::World world;
    // Both references come from world, so it must stay declared above them: members are
    // initialised in declaration order.
    eng::Transform& parent = world.create("parent").transform();
    eng::Transform& child = world.create("child").transform();
    void SetUp() override {
        parent.set_position({10, 0, 0});
        parent.set_euler_angles({0, 90, 0});
        parent.set_local_scale({2, 2, 2});
    }
};

TEST_F(TransformTest, ChildPlacementComposesWithParent) {
    child.set_parent(&parent, false);
    child.set_local_position({0, 0, 1}); // parent's forward is world +X after the 90 degree turn
    expect_near(child.position(), {12, 0, 0});
    expect_near(child.forward(), {1, 0, 0});
    // Setting a world position solves for the local one: the offset from the parent is (0, 4, 0),
    // and undoing the scale of 2 gives (0, 2, 0).
    child.set_position({10, 4, 0});
    expect_near(child.local_position(), {0, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementUnlessAskedNot) {
    child.set_position({3, 4, 5});
    child.set_euler_angles({0, 30, 0});
    child.set_parent(&parent);
    expect_near(child.position(), {3, 4, 5});
    expect_near(child.euler_angles(), {0, 30, 0});
    expect_near(child.lossy_scale(), {1, 1, 1});
    child.set_parent(nullptr);
    expect_near(child.position(), {3, 4, 5});

    child.set_parent(&parent, false); // local values kept, so the world placement moves
    expect_near(child.local_position(), {3, 4, 5});
    // Local (3, 4, 5) doubles to (6, 8, 10), turns to (10, 8, -6) and lands at (20, 8, -6), well
    // over 1 away.
    EXPECT_GT(glm::length(child.position() - glm::vec3(3, 4, 5)), 1.0f);
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    child.set_parent(&parent);
    EXPECT_THROW(parent.set_parent(&child), std::invalid_argument);
    EXPECT_THROW(parent.set_parent(&parent), std::invalid_argument);
    EXPECT_EQ(&child.root(), &parent);
    EXPECT_EQ(parent.find("child"), &child);
}

TEST(TransformEuler, AnglesRoundTripInZXYOrder) {
    eng::World world;
    auto& t = world.create("t").transform();
    // Rows: plain yaw, yaw+pitch+roll together, and negative input wrapping to 0..360.
    for (glm::vec3 angles : {glm::vec3{0, 45, 0}, glm::vec3{30, 60, 10}, glm::vec3{-20, 0, 0}}) {
        t.set_local_euler_angles(angles);
        glm::vec3 back = t.local_euler_angles();
        // Adding 360 before the modulo lifts negatives into range: -20 becomes 340, while 45
        // becomes 405 and comes back to 45.
        glm::vec3 expected = glm::mod(angles + 360.0f, 360.0f);
        expect_near(back, expected);
    }
    // Pitch first, then yaw: pitching down 90 looks at -Y whatever the yaw.
    t.set_local_euler_angles({90, 30, 0});
    expect_near(t.forward(), {0, -1, 0});
}

TEST(TransformLookAt, FacesTheTargetWithUpKept) {
    eng::World world;
    auto& t = world.create("t").transform();
    t.set_position({1, 1, 1});
    t.look_at({1, 1, 5});
    expect_near(t.forward(), {0, 0, 1});
    t.look_at({4, 1, 1});
    expect_near(t.forward(), {1, 0, 0});
    expect_near(t.up(), {0, 1, 0});
    t.look_at({1, 9, 1}); // straight up: still a valid rotation
    expect_near(t.forward(), {0, 1, 0});
}

} // namespace
