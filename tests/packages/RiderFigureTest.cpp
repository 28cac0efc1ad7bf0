#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/bicycle/BicycleFactory.h"
#include "packages/bicycle/LimbSolver.h"
#include "packages/bicycle/RiderAnimation.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

// Where a limb's far end is: its lower joint plus the bone hanging along its -Y.
glm::vec3 End(const eng::Transform& lower, float length) {
    return lower.position() + lower.rotation() * glm::vec3(0.0f, -length, 0.0f);
}

struct Figure {
    eng::World world;
    pkg::BicycleParts parts;
    pkg::RiderAnimation* rider = nullptr;
    explicit Figure(int number = 1) {
        world.add_system<eng::PhysicsWorld>();
        parts = pkg::BuildBicycle(world, {.vehicleNumber = number});
        rider = parts.rider->get_component<pkg::RiderAnimation>();
    }
    // Turns the crank as the game's pedal component does, then poses the figure.
    void Crank(float degrees) {
        parts.pedals->transform().set_local_rotation(
            glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)));
        rider->Pose(degrees, 0.0f, 0.0f);
    }
    glm::vec3 Up() const { return parts.root->transform().up(); }
};

// The crank at the top, bottom, front and back of its turn and between, on a bicycle
// standing upright, one turned and leaning into a bend, and one whose rider object the
// pedal component has rolled (its sway).
TEST(RiderFigure, TheFeetStayOnThePedalsAndTheHandsOnTheGripsAsTheCrankTurns) {
    for (int setup = 0; setup < 3; ++setup) {
        Figure f(setup + 1);
        if (setup == 1) {
            f.parts.root->transform().set_rotation(
                glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)) *
                glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
        } else if (setup == 2) {
            f.parts.rider->transform().set_local_euler_angles({0.0f, 0.0f, 8.0f});
        }
        for (float crank : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 250.0f, 300.0f}) {
            f.Crank(crank);
            const pkg::RiderAnimation& r = *f.rider;
            const glm::vec3 up = f.Up() * pkg::RiderAnimation::AnkleOverPedal;
            EXPECT_LT(glm::distance(End(*r.shinLeft, r.shinLength), r.pedalLeft->position() + up),
                      0.01f)
                << "setup " << setup << ", crank " << crank << ": left foot off its pedal";
            EXPECT_LT(glm::distance(End(*r.shinRight, r.shinLength), r.pedalRight->position() + up),
                      0.01f)
                << "setup " << setup << ", crank " << crank << ": right foot off its pedal";
            EXPECT_LT(glm::distance(End(*r.forearmLeft, r.forearmLength), r.gripLeft->position()),
                      0.01f)
                << "setup " << setup << ": left hand off its grip";
            EXPECT_LT(glm::distance(End(*r.forearmRight, r.forearmLength), r.gripRight->position()),
                      0.01f)
                << "setup " << setup << ": right hand off its grip";
            // Knees bend forward, over the crank, never backwards.
            const glm::vec3 knee = r.shinLeft->position() - r.thighLeft->position();
            const glm::vec3 reach = r.pedalLeft->position() - r.thighLeft->position();
            const glm::vec3 forward = f.parts.root->transform().forward();
            EXPECT_GT(
                glm::dot(knee - reach * (glm::dot(knee, reach) / glm::dot(reach, reach)), forward),
                0.0f);
        }
    }
}

TEST(RiderFigure, AFigureBuiltSitsOnTheSaddleBeforeAnythingRidesIt) {
    Figure f;
    const pkg::RiderAnimation& r = *f.rider;
    // The garage shows bicycles nothing rides: the feet are already on the pedals.
    EXPECT_LT(glm::distance(End(*r.shinLeft, r.shinLength),
                            r.pedalLeft->position() + f.Up() * pkg::RiderAnimation::AnkleOverPedal),
              0.01f);
}

TEST(LimbSolver, ATargetOutOfReachIsReachedForWithTheLimbStraight) {
    const pkg::LimbPose pose = pkg::SolveLimb({0, 1, 0}, 0.4f, 0.4f, {0, -5, 0}, {0, 0, 1});
    EXPECT_NEAR(glm::distance(pose.end, glm::vec3(0, 1, 0)), 0.8f, 1e-3f);
    EXPECT_NEAR(pose.end.y, 0.2f, 1e-3f);
    EXPECT_NEAR(glm::distance(pose.middle, glm::vec3(0, 1, 0)), 0.4f, 1e-4f);
}

} // namespace
