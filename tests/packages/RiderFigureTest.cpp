#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/bicycle/BicycleFactory.h"
#include "packages/bicycle/BicycleTumble.h"
#include "packages/bicycle/LimbSolver.h"
#include "packages/bicycle/RiderAnimation.h"
#include "packages/bicycle/RiderPosture.h"
#include "tests/packages/RideFixture.h"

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
        parts.look->get_component<pkg::BicycleTumble>()->FollowCrank();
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

// How far the farthest of the feet and hands is from its pedal or grip, metres.
float Slip(const pkg::RiderAnimation& r, glm::vec3 up) {
    const glm::vec3 ankle = up * pkg::RiderAnimation::AnkleOverPedal;
    return std::max({
        glm::distance(End(*r.shinLeft, r.shinLength), r.pedalLeft->position() + ankle),
        glm::distance(End(*r.shinRight, r.shinLength), r.pedalRight->position() + ankle),
        glm::distance(End(*r.forearmLeft, r.forearmLength), r.gripLeft->position()),
        glm::distance(End(*r.forearmRight, r.forearmLength), r.gripRight->position()),
    });
}

struct RiddenFigure : ride::Ride {
    pkg::RiderAnimation& rider = *parts.rider->get_component<pkg::RiderAnimation>();
    pkg::BicycleTumble& look = *parts.look->get_component<pkg::BicycleTumble>();
    glm::vec3 Hips() const { return rider.pelvis->local_position(); }
    float Slip() const { return ::Slip(rider, look.transform().up()); }
};

// The soak is as deep as the drop was hard, over in half a second; a kerb's hop is not
// soaked at all.
TEST(RiderPosture, ALandingIsSoakedUpAsDeepAsItWasHardThenRecovers) {
    struct Case {
        float flight, sink, deepest_at_least, deepest_at_most;
    };
    for (const Case c : {Case{0.6f, 3.0f, 0.45f, 0.55f}, Case{0.9f, 9.0f, 0.99f, 1.0f},
                         Case{0.06f, 2.0f, 0.0f, 0.0f}}) {
        pkg::RiderPosture posture;
        pkg::RiderPosture::Step step;
        step.airborne = true;
        step.verticalSpeed = -c.sink;
        for (float t = 0.0f; t < c.flight; t += step.dt) {
            posture.Advance(step);
        }
        step.airborne = false;
        step.verticalSpeed = 0.0f;
        float deepest = 0.0f;
        for (int i = 0; i < 25; ++i) { // half a second on the ground
            posture.Advance(step);
            deepest = std::max(deepest, posture.absorb());
        }
        EXPECT_GE(deepest, c.deepest_at_least) << "a landing at " << c.sink << " m/s";
        EXPECT_LE(deepest, c.deepest_at_most) << "a landing at " << c.sink << " m/s";
        EXPECT_EQ(posture.absorb(), 0.0f) << "still soaking half a second after landing";
    }
}

// Off a launch ramp: the hips drop as the bicycle lands and come back up, the feet on the
// pedals and the hands on the grips all the while.
TEST(RiderFigure, TheHipsDropOnALandingAndRecoverWithTheFeetOnThePedals) {
    RiddenFigure r;
    ride::box(r.world, "ramp", {0.0f, 0.58f, 42.9f}, {3.0f, 0.4f, 6.0f}, {-15.0f, 0.0f, 0.0f});
    r.hub.Vertical = 0.875f;
    float lowest = 0.0f, worst_slip = 0.0f, landed_for = -1.0f;
    for (int i = 0; i < 600 && landed_for < 0.6f; ++i) {
        r.step();
        const bool flying = !r.bike->frontGrounded() && !r.bike->rearGrounded();
        if (flying && r.position().z > 44.0f) {
            landed_for = 0.0f;
        } else if (landed_for >= 0.0f) {
            landed_for += ride::kStep;
            lowest = std::min(lowest, r.Hips().y);
        }
        worst_slip = std::max(worst_slip, r.Slip());
    }
    ASSERT_GE(landed_for, 0.6f) << "never flew off the ramp";
    EXPECT_LT(lowest, -0.04f) << "the hips did not drop on the landing";
    EXPECT_NEAR(r.rider.posture().absorb(), 0.0f, 1e-6f) << "still crouched after 0.6 s";
    EXPECT_LT(worst_slip, 0.01f);
}

// Setting off with the pedal held down the rider stands and rocks the bicycle, his feet on
// the pedals all round the crank; at speed he sits down again.
TEST(RiderFigure, StandsToPedalHardFromLowSpeedWithTheFeetOnThePedalsAndSitsToCruise) {
    RiddenFigure r;
    r.hub.Vertical = 0.875f;
    r.seconds(0.5f);
    EXPECT_EQ(r.rider.posture().stand(), 1.0f);
    EXPECT_GT(r.Hips().y, 0.07f);
    float worst_slip = 0.0f, widest_rock = 0.0f, turned = 0.0f;
    for (float last = r.bike->crankDegrees();
         turned < 360.0f && r.rider.posture().stand() == 1.0f;) {
        r.step();
        turned += std::abs(std::remainder(r.bike->crankDegrees() - last, 360.0f));
        last = r.bike->crankDegrees();
        worst_slip = std::max(worst_slip, r.Slip());
        widest_rock = std::max(widest_rock, std::abs(r.look.rollDegrees()));
    }
    EXPECT_GE(turned, 360.0f) << "sat down before a whole turn of the crank";
    EXPECT_LT(worst_slip, 0.01f);
    EXPECT_GT(widest_rock, 2.0f);
    EXPECT_LE(widest_rock, pkg::RiderAnimation::RockDegrees);
    // Cruising at speed, and then coasting: seated, the bicycle square under him.
    r.until([&] { return r.bike->speed > 50.0f; }, 20.0f);
    r.seconds(1.0f);
    EXPECT_EQ(r.rider.posture().stand(), 0.0f);
    EXPECT_EQ(r.Hips(), glm::vec3(0.0f));
    EXPECT_EQ(r.look.rollDegrees(), 0.0f);
    r.hub.Vertical = 0.0f;
    r.seconds(1.0f);
    EXPECT_EQ(r.rider.posture().stand(), 0.0f);
}

// Rides a bicycle at 30 km/h into a wall of `height` 30 m ahead until it crashes.
void CrashIntoAWall(RiddenFigure& r, float height) {
    ride::box(r.world, "wall", {0.0f, height * 0.5f, 30.0f}, {6.0f, height, 0.5f});
    r.hub.Vertical = 0.875f;
    r.until([&] { return r.bike->speed >= 30.0f; }, 30.0f);
    r.hub.Vertical = 0.0f;
    r.until([&] { return r.bike->crashed(); }, 5.0f);
}

class RiderCrashTest : public testing::TestWithParam<float> {};

// Into a wall, and into a roof's parapet lower than his hips (which he used to sail over):
// the rider comes off and lands on the deck on this side of it, never through it, the
// bicycle on its side; once it is righted both are back as they were, feet on the pedals.
TEST_P(RiderCrashTest, ACrashThrowsTheRiderOffOntoTheDeckAndTheRightingPutsHimBack) {
    RiddenFigure r;
    CrashIntoAWall(r, GetParam());
    ASSERT_TRUE(r.bike->crashed());
    float lowest = 10.0f, farthest = 0.0f, deepest = 0.0f;
    int crashed_steps = 0;
    for (; r.bike->crashed(); ++crashed_steps) {
        r.step();
        const pkg::RiderAnimation& a = r.rider;
        for (const eng::Transform* joint : {a.pelvis.get(), a.head.get(), a.shinLeft.get(),
                                            a.shinRight.get(), a.forearmLeft.get()}) {
            lowest = std::min(lowest, joint->position().y);
        }
        deepest = std::max(deepest, a.pelvis->position().z);
        farthest = std::max(
            farthest, glm::distance(a.pelvis->position(), r.parts.rider->transform().position()));
        if (crashed_steps == 40) { // 0.8 s on: lying on the deck beside the bicycle on its side
            EXPECT_TRUE(a.fallen());
            EXPECT_NEAR(a.pelvis->position().y, pkg::RiderFall::LyingHeight, 0.02f);
            EXPECT_GT(std::abs(r.lean() + r.look.rollDegrees()), 60.0f);
        }
    }
    EXPECT_GT(crashed_steps, 40);
    EXPECT_GT(lowest, 0.0f) << "part of the rider went through the deck";
    EXPECT_GT(farthest, 0.4f) << "the rider never left the bicycle";
    EXPECT_LT(deepest, 29.75f) << "the rider went into or over the wall";
    // Righted: on the saddle again, the look square on the bicycle.
    EXPECT_FALSE(r.rider.fallen());
    EXPECT_EQ(r.Hips(), glm::vec3(0.0f));
    EXPECT_EQ(r.look.transform().local_rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_LT(r.Slip(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Walls, RiderCrashTest, testing::Values(3.0f, 1.0f),
                         [](const auto& param_info) {
                             return param_info.param > 2.0f ? "Wall" : "Parapet";
                         });

// The race's reset puts the crashed bicycle back at a checkpoint: the very picture after
// it shows the rider on the saddle, not one more frame of him lying where he fell.
TEST(RiderFigure, PutBackAtACheckpointTheRiderIsOnTheSaddleInTheNextPicture) {
    RiddenFigure r;
    CrashIntoAWall(r, 3.0f);
    r.seconds(0.6f);
    ASSERT_TRUE(r.rider.fallen());
    r.body->set_linear_velocity(glm::vec3(0.0f));
    r.parts.root->transform().set_position({0.0f, 1.0f, 0.0f});
    r.step();
    EXPECT_FALSE(r.bike->crashed());
    EXPECT_FALSE(r.rider.fallen());
    EXPECT_EQ(r.Hips(), glm::vec3(0.0f));
    EXPECT_EQ(r.look.transform().local_rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_LT(glm::distance(r.rider.pelvis->position(), r.parts.rider->transform().position()),
              0.01f);
}

TEST(LimbSolver, ATargetOutOfReachIsReachedForWithTheLimbStraight) {
    const pkg::LimbPose pose = pkg::SolveLimb({0, 1, 0}, 0.4f, 0.4f, {0, -5, 0}, {0, 0, 1});
    EXPECT_NEAR(glm::distance(pose.end, glm::vec3(0, 1, 0)), 0.8f, 1e-3f);
    EXPECT_NEAR(pose.end.y, 0.2f, 1e-3f);
    EXPECT_NEAR(glm::distance(pose.middle, glm::vec3(0, 1, 0)), 0.4f, 1e-4f);
}

} // namespace
