/*
 * Drives an AI car through a simulated world and checks its route, speed, wheel contacts and
 * start-up behaviour. Track builds the scene and the tests advance it in fixed steps of
 * ride::kStep, reading the controller's public state and the body's velocity between ticks. Limits
 * on speed and position are ranges because they come out of the physics simulation. The player
 * rank is static on the controller, so it outlives a Track and has to be put back by the test that
 * sets it.
 */
#include "packages/aicar/AICarController.h"

#include "RideFixture.h"
#include "engine/app/Random.h"
#include "engine/physics/BoxCollider.h"
#include "packages/aicar/AIBrakeZone.h"
#include "packages/aicar/AICarFactory.h"
#include "packages/carcontrol/WheelCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Flat ground and a car at the origin heading +z, with a square route of four corners.
struct Track {
    // Must stay the first member: the systems and the ground below are references obtained from
    // it, and members are initialised in the order they are declared.
    eng::World world;
    eng::PhysicsWorld& physics = world.add_system<eng::PhysicsWorld>();
    eng::Random& random = world.add_system<eng::Random>();
    eng::GameObject& ground =
        ride::box(world, "ground", {0.0f, -0.5f, 0.0f}, {2000.0f, 1.0f, 2000.0f});
    std::vector<eng::GameObject*> corners;
    pkg::AICarController* car = nullptr;

    explicit Track(float side = 60.0f, float top_speed = 60.0f) {
        // The route begins with the corner straight ahead and ends at the car's own starting
        // point, so the first leg needs no turn.
        const glm::vec3 points[] = {
            {0.0f, 0.0f, side}, {side, 0.0f, side}, {side, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
        for (const glm::vec3& p : points) {
            eng::GameObject& corner = world.create("waypoint");
            corner.transform().set_position(p);
            corners.push_back(&corner);
        }
        car = &pkg::BuildAICar(world, {.position = {0.0f, 0.6f, 0.0f}, .maximumSpeed = top_speed});
        for (eng::GameObject* c : corners) {
            car->waypoints.emplace_back(c->transform());
        }
    }
    void seconds(float s) {
        // Rounding keeps a quotient that falls just short of a whole number from losing a tick.
        for (int i = 0; i < static_cast<int>(std::lround(s / ride::kStep)); ++i) {
            world.tick(ride::kStep);
        }
    }
    glm::vec3 position() const { return car->transform().position(); }
    float kmh() const {
        return glm::length(car->game_object().get_component<eng::Rigidbody>()->linear_velocity()) *
               3.6f;
    }
};

TEST(AICarTest, DrivesItsWaypointLoopInOrder) {
    Track t;
    std::vector<std::size_t> reached;
    float farthest = 0.0f; // from the square's outline
    for (int i = 0; i < 2500; ++i) {
        t.world.tick(ride::kStep);
        const std::size_t next = t.car->currentWaypoint();
        // Only changes are recorded, so a waypoint that stays current for many ticks appears once.
        if (reached.empty() || reached.back() != next) {
            reached.push_back(next);
        }
        const glm::vec3 p = t.position();
        // Takes the nearest of the lines x = 0, x = 60, z = 0 and z = 60: at x = 3, z = 30 the
        // result is 3.
        const float to_edge =
            std::min({std::abs(p.x), std::abs(p.x - 60.0f), std::abs(p.z), std::abs(p.z - 60.0f)});
        farthest = std::max(farthest, to_edge);
    }
    // 50 s at about 55 km/h is more than two laps: 0 1 2 3 0 1 2 3 0 ...
    ASSERT_GE(reached.size(), 9u);
    for (std::size_t i = 0; i < reached.size(); ++i) {
        EXPECT_EQ(reached[i], i % 4) << "at change " << i;
    }
    EXPECT_LT(farthest, 6.0f);                   // it slows for the corners instead of running wide
    EXPECT_GT(t.car->transform().up().y, 0.95f); // on its wheels
}

TEST(AICarTest, KeepsToABrakeZonesSpeedInsideIt) {
    Track t(200.0f, 80.0f);
    // Centred on z = 110 and 60 long, the zone spans 80 to 140 on the first straight. It is made a
    // trigger so that the car can drive through it.
    eng::GameObject& zone =
        ride::box(t.world, "brake zone", {0.0f, 1.0f, 110.0f}, {20.0f, 4.0f, 60.0f});
    zone.get_component<eng::BoxCollider>()->set_trigger(true);
    zone.add_component<pkg::AIBrakeZone>().targetSpeed = 30.0f;

    float fastest_late_in_zone = 0.0f;
    float fastest_after = 0.0f;
    for (int i = 0; i < 1500; ++i) {
        t.world.tick(ride::kStep);
        const float z = t.position().z;
        // Sampling starts 40 units into the zone, which leaves the car room to brake before its
        // speed counts.
        if (z > 120.0f && z < 140.0f) {
            fastest_late_in_zone = std::max(fastest_late_in_zone, t.kmh());
            EXPECT_TRUE(t.car->inBrakeZone);
        }
        if (z > 185.0f && z < 195.0f) {
            fastest_after = std::max(fastest_after, t.kmh());
        }
    }
    // The lower bound also fails when the car never reaches the window, as the maximum would then
    // still be 0.
    EXPECT_GT(fastest_late_in_zone, 20.0f);
    EXPECT_LT(fastest_late_in_zone, 30.0f + 3.0f);
    EXPECT_FALSE(t.car->inBrakeZone);
    EXPECT_GT(fastest_after, 40.0f); // off again once out of the zone
}

TEST(AICarTest, TheFinishFlagSlowsItToTheBrakeZoneSpeed) {
    // With a side of 400 the car is still on the first straight at the end: 16 s at 80 km/h is
    // about 356 m. The loss of speed is therefore not due to a corner.
    Track t(400.0f, 80.0f);
    t.seconds(10.0f);
    ASSERT_GT(t.kmh(), 70.0f);
    t.car->brakeZoneSpeed = 20.0f;
    t.car->inBrakeZone = true; // what the lap line does when the car has finished
    t.seconds(6.0f);
    EXPECT_LT(t.kmh(), 23.0f);
    EXPECT_GT(t.kmh(), 15.0f);
}

TEST(AICarTest, WheelsReportContactAndSlideOnlyInHardTurns) {
    Track t;
    float straight_slip = 0.0f;
    float corner_slip = 0.0f;
    bool all_grounded_on_straight = true;
    for (int i = 0; i < 1000; ++i) {
        t.world.tick(ride::kStep);
        // Leaves out the first metres after the start and the approach to the corner at z = 60.
        // Later laps count too, since the waypoint index returns to 0.
        const bool first_straight =
            t.car->currentWaypoint() == 0 && t.position().z > 5.0f && t.position().z < 45.0f;
        for (const auto& handle : t.car->wheels) {
            const eng::WheelContact& c = handle->contact();
            const float slip = std::abs(c.sideways_slip);
            if (first_straight) {
                all_grounded_on_straight = all_grounded_on_straight && c.grounded &&
                                           c.normal.y > 0.99f && std::abs(c.point.y) < 0.02f;
                straight_slip = std::max(straight_slip, slip);
            } else {
                // This branch also takes in the other straights, which does no harm because only
                // the largest slip is compared.
                corner_slip = std::max(corner_slip, slip);
            }
        }
    }
    // Without wheels the inner loop would never run and the grounded flag would keep its initial
    // true.
    ASSERT_EQ(t.car->wheels.size(), 4u);
    EXPECT_TRUE(all_grounded_on_straight);
    EXPECT_LT(straight_slip, 0.05f);
    EXPECT_GT(corner_slip, 0.25f); // what a skid-mark wheel marks at
}

struct RankCase {
    std::optional<int> rank;
    float authored;
    float expected;
    const char* name;
};

class AICarRankTest : public testing::TestWithParam<RankCase> {};

TEST_P(AICarRankTest, RankRaisesTheTopSpeedWhenFirstStarted) {
    const RankCase c = GetParam();
    // Set before the car exists, because the rank is applied at its first start.
    pkg::AICarController::playerRank = c.rank;
    Track t(60.0f, c.authored);
    t.world.tick(ride::kStep);
    t.world.tick(ride::kStep);
    EXPECT_FLOAT_EQ(t.car->maximumSpeed, c.expected);
    // A second raise would show at rank 5, moving the speed away from 150; at the cap of 200 it
    // could go unnoticed.
    t.car->set_enabled(false);
    t.car->set_enabled(true);
    t.world.tick(ride::kStep);
    EXPECT_FLOAT_EQ(t.car->maximumSpeed, c.expected); // only the first start raises it
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this reset and the
    // rank does not leak into later tests.
    pkg::AICarController::playerRank.reset();
}

// From an authored 100, each rank adds 10 until the result reaches 200: rank 5 gives 150, and rank
// 20 stops at 200 instead of 300.
INSTANTIATE_TEST_SUITE_P(
    Ranks, AICarRankTest,
    testing::Values(RankCase{std::nullopt, 100.0f, 100.0f, "NoSaveRecord"}, // no save record
                    RankCase{0, 100.0f, 100.0f, "Rank0"}, RankCase{5, 100.0f, 150.0f, "Rank5"},
                    RankCase{10, 100.0f, 200.0f, "Rank10"},  // exactly the cap
                    RankCase{20, 100.0f, 200.0f, "Rank20"}), // capped
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(AICarTest, EnablingStampsTheStartAndAFarPlaceholderEnd) {
    Track t;
    t.seconds(3.0f);
    t.car->set_enabled(false);
    t.seconds(1.0f);
    t.car->set_enabled(true);
    // No tick runs between enabling and this reading, so the stamp must be made by set_enabled
    // itself. The 4 s driven before keep it distinct from the first enabling.
    const float now = static_cast<float>(t.world.time().time());
    EXPECT_FLOAT_EQ(t.car->startTime, now);
    const float placeholder = t.car->endTime - t.car->startTime;
    EXPECT_GE(placeholder, 800.0f);
    EXPECT_LE(placeholder, 999.0f);
    EXPECT_FLOAT_EQ(placeholder, std::round(placeholder));
}

TEST(AICarTest, TheRaceFindsTheCarFromItsCollider) {
    Track t;
    eng::GameObject* hull = t.world.find_with_tag("AICarCollider");
    ASSERT_NE(hull, nullptr);
    ASSERT_NE(hull->get_component<eng::Collider>(), nullptr);
    EXPECT_EQ(hull->get_component_in_parent<pkg::AICarController>(), t.car);
}

TEST(AICarTest, ADisabledCarDoesNotDrive) {
    Track t;
    t.car->set_enabled(false);
    t.seconds(3.0f);
    // kmh uses the whole velocity, vertical motion included, so the limit leaves a little room
    // above zero.
    EXPECT_LT(t.kmh(), 1.0f);
    t.car->set_enabled(true);
    t.seconds(3.0f);
    EXPECT_GT(t.kmh(), 15.0f);
}

} // namespace
