#include "RideFixture.h"
#include "engine/render/Animator.h"
#include "packages/bicycle/RiderAnimation.h"
#include "packages/carcontrol/WheelCollider.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

// Rides on flat ground, a ramp and a wall built here, the bicycle driven only through its
// input hub (as the game's touch buttons drive it). Bands are stated next to each check.

namespace {

using ride::kFullPedal;

void ride_up_to(ride::Ride& r, float kmh) {
    r.hub.Vertical = kFullPedal;
    r.until([&] { return r.bike->speed >= kmh; }, 30.0f);
}

class LeftAloneTest : public testing::TestWithParam<float> {};

// At rest, slow and fast: no input for 30 s, the balance alone keeps it up.
TEST_P(LeftAloneTest, StaysUprightAndKeepsItsFrameOffTheGround) {
    ride::Ride r;
    r.launch(GetParam());
    float worst_tilt = 0.0f;
    bool touched = false;
    for (int i = 0; i < 1500; ++i) {
        r.step();
        worst_tilt = std::max(worst_tilt, r.tilt());
        touched = touched || r.body_touches(r.ground);
    }
    EXPECT_LT(worst_tilt, 5.0f);
    EXPECT_FALSE(touched);
    EXPECT_FALSE(r.bike->crashed());
    EXPECT_TRUE(r.bike->frontGrounded());
    EXPECT_TRUE(r.bike->rearGrounded());
}

INSTANTIATE_TEST_SUITE_P(Speeds, LeftAloneTest, testing::Values(0.0f, 2.0f, 10.0f),
                         [](const auto& param_info) {
                             return "At" + std::to_string(static_cast<int>(param_info.param)) +
                                    "mps";
                         });

// Bicycle 1: top speed 3 + 70 x 0.085 = 8.95 m/s (32.2 km/h), pedal force 15 x 0.12 =
// 1.8 m/s^2, so about 5 s from rest; the band allows for the first wheel contact and
// rolling resistance: 4.5 .. 6 s.
TEST(BicycleRideTest, PedallingFromRestReachesTopSpeedInItsBand) {
    ride::Ride r;
    r.hub.Vertical = kFullPedal;
    const float top = r.bike->topSpeed() * 3.6f;
    const float took = r.until([&] { return r.bike->speed >= top - 0.1f; }, 20.0f);
    EXPECT_GE(took, 4.5f);
    EXPECT_LE(took, 6.0f);
    r.seconds(5.0f);
    EXPECT_NEAR(r.bike->speed, top, 0.2f); // and stays there, not beyond
    EXPECT_FLOAT_EQ(pkg::BicycleController::bikeSpeed, r.bike->speed);
    EXPECT_FLOAT_EQ(pkg::BicycleController::bikeSpeed * 10.0f,
                    std::round(pkg::BicycleController::bikeSpeed * 10.0f));
}

struct TurnCase {
    float kmh;
    float steer;
    float min_radius, max_radius; // m
    const char* name;
};

class TurnTest : public testing::TestWithParam<TurnCase> {};

// The circle through a ridden arc on the ground (least squares on x^2 + z^2 + Dx + Ez + F),
// good for a part of a circle as for a whole one.
std::pair<glm::vec3, float> fit_circle(const std::vector<glm::vec3>& path) {
    glm::dmat3 a(0.0);
    glm::dvec3 b(0.0);
    for (const glm::vec3& p : path) {
        const glm::dvec3 row(p.x, p.z, 1.0);
        a += glm::outerProduct(row, row);
        b -= row * (double(p.x) * p.x + double(p.z) * p.z);
    }
    const glm::dvec3 d = glm::inverse(a) * b;
    const glm::vec3 centre(float(-d.x / 2), 0.0f, float(-d.y / 2));
    return {centre, float(std::sqrt(d.x * d.x / 4 + d.y * d.y / 4 - d.z))};
}

// Circles held at a steady speed, either way round. Full lock at walking pace is the
// handlebar's own 1.5 m circle (1.05 / tan 35) with little lean; at 20 km/h the lock has
// narrowed so the turn pulls 8 m/s^2, 3.9 m and 39 degrees; half lock at 35 km/h is a wide
// 22 m sweep. Each time the lean is what the turn calls for, atan(v x yaw rate / g), within
// 4 degrees: a deep lean only ever comes with a fast turn.
TEST_P(TurnTest, TurnsTighterWhenSlowerAndLeansAsTheTurnCallsFor) {
    const TurnCase c = GetParam();
    for (const float side : {1.0f, -1.0f}) {
        ride::Ride r;
        ride_up_to(r, c.kmh);
        r.hub.Horizontal = c.steer * side;
        std::vector<glm::vec3> path;
        float worst_tilt = 0.0f;
        for (int i = 0; i < 500; ++i) {
            hold_speed(r, c.kmh);
            r.step();
            worst_tilt = std::max(worst_tilt, r.tilt());
            if (i >= 200) { // settled into the turn
                path.push_back(r.position());
            }
        }
        const auto [centre, radius] = fit_circle(path);
        EXPECT_GT(radius, c.min_radius) << side;
        EXPECT_LT(radius, c.max_radius) << side;
        const float v = r.bike->speed / 3.6f;
        const float called_for = glm::degrees(std::atan(v * v / radius / 9.81f));
        EXPECT_NEAR(r.lean() * side, called_for, 4.0f) << side;
        EXPECT_LT(worst_tilt, 42.0f) << side;
        // Turning right (clockwise from above) puts the centre on the bicycle's right.
        const glm::vec3 to_centre = centre - r.position();
        EXPECT_GT(glm::dot(to_centre, r.parts.root->transform().right()) * side, 0.0f);
        EXPECT_FALSE(r.bike->crashed());
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, TurnTest,
                         testing::Values(TurnCase{6.0f, 1.0f, 1.2f, 2.0f, "FullLockAt6Kmh"},
                                         TurnCase{20.0f, 1.0f, 3.3f, 4.6f, "FullLockAt20Kmh"},
                                         TurnCase{35.0f, 0.5f, 17.0f, 28.0f, "HalfLockAt35Kmh"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The rear brake takes 6 m/s^2 off: from 30 km/h (8.33 m/s) that is 5.8 m. Band 4.5 .. 7.5 m.
TEST(BicycleRideTest, BrakingFrom30KmhStopsWithinItsDistance) {
    ride::Ride r;
    ride_up_to(r, 30.0f);
    r.hub.Vertical = 0.0f;
    r.hub.rearBrakeOn = true;
    const glm::vec3 from = r.position();
    float slip = 0.0f;
    const float took = r.until(
        [&] {
            const auto* rear = r.parts.rearWheel->get_component<pkg::WheelCollider>();
            slip = std::max(slip, std::abs(rear->contact().forward_slip));
            return std::abs(r.bike->speed) < 0.1f;
        },
        10.0f);
    const float distance = glm::length(r.position() - from);
    EXPECT_LT(took, 2.5f);
    EXPECT_GT(distance, 4.5f);
    EXPECT_LT(distance, 7.5f);
    EXPECT_LT(r.tilt(), 5.0f);
    EXPECT_GT(slip, 0.5f); // the locked wheel slides while it stops
}

// A launch ramp like level 1's: 6 m long at 15 degrees, its lip 1.55 m up, flat beyond.
// Every bicycle, pedal held and bars straight, flies from the lip (not off the ramp's face)
// and lands upright on its line.
class RampTest : public testing::TestWithParam<int> {};

TEST_P(RampTest, ClearsTheRampAndLandsUprightOnItsLine) {
    ride::Ride r(GetParam());
    const float ramp_start = 40.0f;
    ride::box(r.world, "ramp", {0.0f, 0.58f, ramp_start + 2.9f}, {3.0f, 0.4f, 6.0f},
              {-15.0f, 0.0f, 0.0f});
    const float lip = ramp_start + 5.8f;
    r.hub.Vertical = kFullPedal;
    float airborne = 0.0f;
    float landed_at = 0.0f;
    for (int i = 0; i < 600 && landed_at == 0.0f; ++i) {
        r.step();
        const bool flying = !r.bike->frontGrounded() && !r.bike->rearGrounded();
        if (flying && r.position().z > lip - 1.0f) {
            airborne += ride::kStep;
        } else if (airborne > 0.0f && !flying) {
            landed_at = r.position().z;
        }
    }
    EXPECT_GT(airborne, 0.4f);
    EXPECT_GT(landed_at, lip + 3.0f);
    r.seconds(2.0f); // riding on, still pedalling
    EXPECT_FALSE(r.bike->crashed());
    EXPECT_LT(r.tilt(), 6.0f);
    EXPECT_LT(std::abs(r.position().x), 0.3f);                         // metres off the line
    EXPECT_LT(std::abs(r.parts.root->transform().forward().x), 0.02f); // and heading along it
    EXPECT_GT(r.bike->speed, 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Bicycles, RampTest, testing::Values(1, 2, 3, 4, 5),
                         [](const auto& param_info) {
                             return "Bicycle" + std::to_string(param_info.param);
                         });

struct WallCase {
    float kmh;
    bool crashes;
    const char* name;
};

class WallTest : public testing::TestWithParam<WallCase> {};

TEST_P(WallTest, AHardHitCrashesAndSignalsOnceASoftOneDoesNot) {
    const WallCase c = GetParam();
    ride::Ride r;
    int signals = 0;
    r.bike->onCrash.add_listener([&] { ++signals; });
    ride::box(r.world, "wall", {0.0f, 1.5f, 30.0f}, {6.0f, 3.0f, 0.5f});
    ride_up_to(r, c.kmh);
    r.hub.Vertical = 0.0f;
    bool crashed = false;
    bool hub_crashed = false;
    r.until(
        [&] {
            crashed = crashed || r.bike->crashed();
            hub_crashed = hub_crashed || r.hub.isCrashed;
            return false;
        },
        8.0f); // into the wall, down, and back on its wheels
    EXPECT_EQ(crashed, c.crashes);
    EXPECT_EQ(hub_crashed, c.crashes);
    EXPECT_EQ(signals, c.crashes ? 1 : 0);
    EXPECT_FALSE(r.bike->crashed());  // never left lying
    EXPECT_LT(r.position().z, 30.0f); // never through it
}

INSTANTIATE_TEST_SUITE_P(Speeds, WallTest,
                         testing::Values(WallCase{8.0f, false, "At8kmh"}, // a bump at jogging pace
                                         WallCase{30.0f, true,
                                                  "At30kmh"}), // 8.3 m/s gone in a step
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Past the lean limit it crashes and goes down, and within 2 s it is back on its wheels
// where it fell (it used to lie there for good, even with the pedal held).
TEST(BicycleRideTest, LeaningPastTheLimitCrashesAndIsRightedWithinTwoSeconds) {
    ride::Ride r;
    int signals = 0;
    r.bike->onCrash.add_listener([&] { ++signals; });
    r.seconds(0.5f);
    // Pushed over sideways, past what the balance may catch.
    r.parts.root->transform().set_rotation(
        glm::angleAxis(glm::radians(-75.0f), glm::vec3(0, 0, 1)));
    r.hub.Vertical = kFullPedal;
    r.seconds(0.5f);
    EXPECT_TRUE(r.bike->crashed());
    EXPECT_TRUE(r.hub.isCrashed);
    EXPECT_GT(r.tilt(), 60.0f); // on its side
    const glm::vec3 fell = r.position();
    r.seconds(1.5f);
    EXPECT_FALSE(r.bike->crashed());
    EXPECT_FALSE(r.hub.isCrashed);
    EXPECT_LT(r.tilt(), 10.0f);
    EXPECT_LT(glm::length(glm::vec2(r.position().x - fell.x, r.position().z - fell.z)), 4.0f);
    EXPECT_EQ(signals, 1);
    r.seconds(2.0f);
    EXPECT_GT(r.bike->speed, 10.0f); // and rides on
}

// Righting after a crash: the hub's requests (cleared when done), and the race's reset,
// which moves the root and clears the body's velocity.
enum class Righting { Restart, FullRestart, MoveRoot };

std::string name_of(Righting way) {
    switch (way) {
    case Righting::Restart:
        return "Restart";
    case Righting::FullRestart:
        return "FullRestart";
    case Righting::MoveRoot:
        return "MoveRoot";
    }
    return "?";
}

class RightingTest : public testing::TestWithParam<Righting> {};

TEST_P(RightingTest, PutsItBackUprightAtRest) {
    ride::Ride r;
    r.seconds(0.5f);
    r.parts.root->transform().set_rotation(glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 0, 1)));
    r.seconds(0.5f); // down, before the bicycle rights itself
    ASSERT_TRUE(r.bike->crashed());
    switch (GetParam()) {
    case Righting::Restart:
        r.hub.restartBike = true;
        break;
    case Righting::FullRestart:
        r.hub.fullRestartBike = true;
        break;
    case Righting::MoveRoot:
        r.parts.root->transform().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        r.parts.root->transform().set_position({5.0f, 1.0f, 0.0f});
        r.body->set_linear_velocity(glm::vec3(0.0f));
        break;
    }
    r.seconds(3.0f);
    EXPECT_FALSE(r.bike->crashed());
    EXPECT_FALSE(r.hub.isCrashed);
    EXPECT_FALSE(r.hub.restartBike);
    EXPECT_FALSE(r.hub.fullRestartBike);
    EXPECT_LT(r.tilt(), 3.0f);
    EXPECT_LT(r.speed(), 0.3f);
    EXPECT_TRUE(r.bike->frontGrounded() && r.bike->rearGrounded());
    // And it rides again.
    r.hub.Vertical = kFullPedal;
    r.seconds(2.0f);
    EXPECT_GT(r.bike->speed, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(Ways, RightingTest,
                         testing::Values(Righting::Restart, Righting::FullRestart,
                                         Righting::MoveRoot),
                         [](const auto& param_info) { return name_of(param_info.param); });

float top_speed_after_12s(int vehicle, float upgrades) {
    ride::Ride r(vehicle);
    pkg::BicycleStats stats = pkg::DefaultBicycleStats(vehicle);
    for (float i = 0; i < upgrades; ++i) {
        stats = {stats.Speed * 1.1f, stats.Acceleration * 1.1f, stats.Control * 1.1f};
    }
    r.bike->SetStats(stats);
    r.hub.Vertical = kFullPedal;
    r.seconds(12.0f);
    return r.bike->speed;
}

float seconds_to_30kmh(int vehicle, float upgrades) {
    ride::Ride r(vehicle);
    pkg::BicycleStats stats = pkg::DefaultBicycleStats(vehicle);
    for (float i = 0; i < upgrades; ++i) {
        stats = {stats.Speed * 1.1f, stats.Acceleration * 1.1f, stats.Control * 1.1f};
    }
    r.bike->SetStats(stats);
    r.hub.Vertical = kFullPedal;
    return r.until([&] { return r.bike->speed >= 30.0f; }, 12.0f);
}

TEST(BicycleRideTest, TopSpeedsRiseWithTheStatsAndAnUpgrade) {
    float last = 0.0f;
    for (int vehicle = 1; vehicle <= 5; ++vehicle) {
        const float top = top_speed_after_12s(vehicle, 0);
        EXPECT_GT(top, last + 3.0f) << "bicycle " << vehicle; // a felt step, km/h
        last = top;
    }
    // An upgrade is felt on top speed and, more, on how soon the bicycle gets there.
    EXPECT_GT(top_speed_after_12s(1, 1), top_speed_after_12s(1, 0) + 1.2f);
    EXPECT_LT(seconds_to_30kmh(1, 1), seconds_to_30kmh(1, 0) - 0.25f);
}

TEST(BicycleRideTest, AManualLiftsTheFrontWheel) {
    ride::Ride r;
    ride_up_to(r, 15.0f);
    auto* rider = r.parts.rider->get_component<pkg::RiderAnimation>();
    ASSERT_TRUE(rider->PlayStunt("manual"));
    EXPECT_TRUE(rider->animator->is_trigger_set("manual"));
    float front_up = 0.0f;
    for (int i = 0; i < 75; ++i) {
        hold_speed(r, 15.0f);
        r.step();
        if (!r.bike->frontGrounded() && r.bike->rearGrounded()) {
            front_up += ride::kStep;
        }
    }
    EXPECT_GT(front_up, 0.8f);
    r.seconds(2.0f);
    EXPECT_TRUE(r.bike->frontGrounded()); // back down when it ends
    EXPECT_FALSE(r.bike->crashed());
    EXPECT_FALSE(rider->PlayStunt("wheelspin")); // not a stunt
}

class SwayTest : public testing::TestWithParam<float> {};

// The crank sways the centre-of-mass marker sideways; the rider feels it as a small lean.
TEST_P(SwayTest, TheMarkersOffsetIsFelt) {
    const float offset = GetParam();
    ride::Ride r;
    r.parts.com->transform().set_local_position({offset, 0.0f, 0.0f});
    r.seconds(3.0f);
    EXPECT_GT(r.lean() * offset, 0.0f); // leans the way the weight went
    EXPECT_LT(std::abs(r.lean()), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SwayTest, testing::Values(0.05f, -0.05f),
                         [](const auto& param_info) {
                             return std::string(param_info.param > 0.0f ? "Right" : "Left");
                         });

TEST(BicycleRideTest, ReverseIsClearedAndTheRiderPedals) {
    ride::Ride r;
    r.hub.reverse = true;
    r.hub.Vertical = kFullPedal;
    r.step();
    EXPECT_FALSE(r.hub.reverse);
    auto* rider = r.parts.rider->get_component<pkg::RiderAnimation>();
    const glm::quat before = rider->thighLeft->local_rotation();
    r.seconds(1.0f);
    EXPECT_NE(r.bike->crankDegrees(), 0.0f);
    EXPECT_NE(rider->thighLeft->local_rotation(), before); // the legs go round with the crank
}

// Same start and inputs: the same pose, bit for bit, after 60 s of riding.
TEST(BicycleRideTest, SameInputsGiveTheSamePoseAfterAMinute) {
    auto run = [] {
        ride::Ride r;
        ride::box(r.world, "ramp", {0.0f, 0.58f, 62.9f}, {3.0f, 0.4f, 6.0f}, {-15.0f, 0.0f, 0.0f});
        for (int i = 0; i < 3000; ++i) {
            const int phase = (i / 250) % 4;
            r.hub.Vertical = phase == 3 ? 0.0f : kFullPedal;
            r.hub.Horizontal = phase == 1 ? 0.6f : (phase == 2 ? -0.4f : 0.0f);
            r.hub.rearBrakeOn = phase == 3 && (i % 250) < 60;
            r.step();
        }
        const eng::Transform& t = r.parts.root->transform();
        std::array<float, 7> pose{t.position().x, t.position().y, t.position().z, t.rotation().w,
                                  t.rotation().x, t.rotation().y, t.rotation().z};
        return pose;
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(std::memcmp(first.data(), second.data(), sizeof(first)), 0);
    EXPECT_GT(glm::length(glm::vec3(first[0], 0.0f, first[2])), 20.0f); // it went somewhere
}

} // namespace

namespace {

// The race freezes the bicycle at the finish by making its body kinematic.
TEST(BicycleRideTest, AFrozenBicycleStandsStillAndReadsZeroSpeed) {
    ride::Ride r;
    ride_up_to(r, 20.0f);
    r.body->set_kinematic(true);
    const glm::vec3 at = r.position();
    r.seconds(1.0f);
    EXPECT_EQ(r.position(), at);
    EXPECT_FLOAT_EQ(pkg::BicycleController::bikeSpeed, 0.0f);
}

} // namespace

namespace {

// The fastest bicycle, fully upgraded (70 km/h, 0.39 m a step), into a 10 cm board: the
// frame must not step through it.
TEST(BicycleRideTest, AFastBicycleDoesNotPassThroughAThinWall) {
    ride::Ride r(5);
    pkg::BicycleStats stats = pkg::DefaultBicycleStats(5);
    for (int i = 0; i < 5; ++i) {
        stats = {stats.Speed * 1.1f, stats.Acceleration * 1.1f, stats.Control * 1.1f};
    }
    r.bike->SetStats(stats);
    ride::box(r.world, "board", {0.0f, 1.0f, 120.0f}, {6.0f, 2.0f, 0.1f});
    r.hub.Vertical = kFullPedal;
    r.until([&] { return r.position().z > 100.0f; }, 30.0f);
    ASSERT_GT(r.bike->speed, 68.0f);
    bool crashed = false;
    r.until(
        [&] {
            crashed = crashed || r.bike->crashed();
            return false;
        },
        3.0f);
    EXPECT_LT(r.position().z, 120.0f);
    EXPECT_TRUE(crashed);
}

} // namespace
