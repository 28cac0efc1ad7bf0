// The stunt button on the input hub: a tap hops, a hold rides a manual, on the real
// bicycle and its balance.
#include "packages/bicycle/BicycleStunts.h"
#include "packages/bicycle/RiderAnimation.h"
#include "tests/packages/RideFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Kind = pkg::BicycleStunts::Trick::Kind;

// A bicycle rolling straight at `kmh` on flat ground.
struct Rolling : ride::Ride {
    explicit Rolling(float kmh) {
        hub.Vertical = 0.875f;
        until([&] { return bike->speed >= kmh; }, 30.0f);
    }
    // Steps `s` seconds at `kmh`, calling `each` after every step.
    void ride(
        float kmh, float s, const std::function<void()>& each = [] {}) {
        for (int i = 0; i < static_cast<int>(s / ride::kStep); ++i) {
            hold_speed(*this, kmh);
            step();
            each();
        }
    }
    // The frame's nose-up over the ground, degrees.
    float pitch() const { return glm::degrees(std::asin(parts.root->transform().forward().y)); }
};

class HopTest : public testing::TestWithParam<float> {};

// Standing or riding, a tap lifts both wheels clear, the rider crouches then stretches,
// and the landing counts once; holding nothing after it, the bicycle rides on upright.
TEST_P(HopTest, ATapLiftsBothWheelsAndLandsClean) {
    const float kmh = GetParam();
    Rolling r(kmh);
    const float ground = r.position().y;
    const auto* rider = r.parts.rider->get_component<pkg::RiderAnimation>();
    r.hub.stunt = true;
    r.ride(kmh, 0.1f);
    EXPECT_GT(rider->crouch(), 0.0f); // sinking for the kick
    EXPECT_EQ(r.bike->stunts().tricks(), 0);
    r.hub.stunt = false;
    float highest = ground;
    float stretched = 0.0f;
    float both_up = 0.0f;
    r.ride(kmh, 2.0f, [&] {
        highest = std::max(highest, r.position().y);
        stretched = std::min(stretched, rider->crouch());
        if (!r.bike->frontGrounded() && !r.bike->rearGrounded()) {
            both_up += ride::kStep;
        }
    });
    EXPECT_GT(highest - ground, 0.15f);
    EXPECT_GT(both_up, 0.2f);
    EXPECT_EQ(stretched, -1.0f);
    EXPECT_EQ(rider->crouch(), 0.0f);
    EXPECT_FALSE(r.bike->crashed());
    EXPECT_EQ(r.bike->stunts().tricks(), 1);
    EXPECT_EQ(r.bike->stunts().lastTrick().kind, Kind::BunnyHop);
    EXPECT_LT(r.tilt(), 5.0f);
    EXPECT_TRUE(r.bike->frontGrounded() && r.bike->rearGrounded());
}

INSTANTIATE_TEST_SUITE_P(Speeds, HopTest, testing::Values(0.0f, 15.0f, 28.0f),
                         [](const auto& param_info) {
                             return "At" + std::to_string(static_cast<int>(param_info.param)) +
                                    "kmh";
                         });

// Taps while in the air, or too soon after a landing, do not kick again.
TEST(BunnyHopTest, NoSecondKickInTheAirOrDuringTheCooldown) {
    Rolling r(15.0f);
    int kicks = 0;
    bool was_up = false;
    float highest = 0.0f;
    // Tapping every other step for three seconds: a hop, then hops a cooldown apart.
    for (int i = 0; i < 150; ++i) {
        r.hub.stunt = i % 2 == 0;
        hold_speed(r, 15.0f);
        r.step();
        const bool up = !r.bike->frontGrounded() && !r.bike->rearGrounded();
        kicks += up && !was_up ? 1 : 0;
        was_up = up;
        highest = std::max(highest, r.position().y);
    }
    EXPECT_GE(kicks, 2);
    EXPECT_LE(kicks, 4); // each hop ~0.5 s in the air, 0.5 s of cooldown after
    EXPECT_LT(highest, r.parts.root->transform().position().y + 0.8f); // kicks never stacked
    EXPECT_FALSE(r.bike->crashed());
}

// Held at a riding speed, the front wheel comes up and stays up within a band, the rider
// leans back, the balance keeps it upright; let go, it comes down and counts its metres.
TEST(ManualTest, AHoldRidesOnTheBackWheelAndEndsCleanly) {
    Rolling r(15.0f);
    const auto* rider = r.parts.rider->get_component<pkg::RiderAnimation>();
    r.hub.stunt = true;
    float front_up = 0.0f;
    float high = 0.0f;
    float worst_lean = 0.0f;
    r.ride(15.0f, 3.0f, [&] {
        if (!r.bike->frontGrounded() && r.bike->rearGrounded()) {
            front_up += ride::kStep;
        }
        if (front_up > 0.5f) {
            high = std::max(high, r.pitch());
            EXPECT_GT(r.pitch(), 4.0f);
        }
        worst_lean = std::max(worst_lean, std::abs(r.lean()));
    });
    EXPECT_GT(front_up, 2.0f);
    EXPECT_LT(high, 35.0f); // never past the balance point
    EXPECT_LT(worst_lean, 5.0f);
    EXPECT_TRUE(r.bike->stunts().inManual());
    EXPECT_EQ(rider->leanBack(), 1.0f);
    EXPECT_EQ(r.bike->stunts().tricks(), 0); // counted when it ends

    r.hub.stunt = false;
    r.ride(15.0f, 1.5f);
    EXPECT_TRUE(r.bike->frontGrounded() && r.bike->rearGrounded());
    EXPECT_FALSE(r.bike->crashed());
    EXPECT_LT(std::abs(r.pitch()), 3.0f);
    EXPECT_EQ(rider->leanBack(), 0.0f);
    ASSERT_EQ(r.bike->stunts().tricks(), 1);
    const auto trick = r.bike->stunts().lastTrick();
    EXPECT_EQ(trick.kind, Kind::Manual);
    // 15 km/h for the ~2.5 s the wheel was up: about 10 m.
    EXPECT_NEAR(trick.metres, front_up * 15.0f / 3.6f, 1.5f);
}

// Held at a walking pace or standing, nothing lifts; a short manual counts nothing.
TEST(ManualTest, NoManualBelowAWalkingPaceAndNoLineForAShortOne) {
    Rolling slow(3.0f);
    slow.hub.stunt = true;
    slow.ride(3.0f, 2.0f, [&] { EXPECT_TRUE(slow.bike->frontGrounded()); });
    EXPECT_FALSE(slow.bike->stunts().inManual());

    Rolling r(15.0f);
    r.hub.stunt = true;
    r.ride(15.0f, 0.5f); // ~1 m with the wheel up
    r.hub.stunt = false;
    r.ride(15.0f, 1.0f);
    EXPECT_EQ(r.bike->stunts().tricks(), 0);
    EXPECT_FALSE(r.bike->crashed());
}

// The trick logic alone: a hop that ends in a fall, or a kick the ground never lets go
// of, is no clean hop, and neither blocks the next one.
TEST(BunnyHopTest, AFallOnLandingOrAKickThatNeverLeavesCountsNothing) {
    const float dt = ride::kStep;
    const pkg::BicycleTuning tuning;
    pkg::BicycleStunts stunts;
    auto step = [&](bool held, bool down, bool crashed = false) {
        return stunts.Advance({held, down, down, 5.0f, crashed, dt}, tuning);
    };
    auto tap = [&] {
        step(true, true);
        return step(false, true);
    };
    EXPECT_EQ(tap(), tuning.hop_speed);
    step(false, false);      // in the air
    step(false, true);       // touched down
    step(false, true, true); // and fell
    for (int i = 0; i < 50; ++i) {
        step(false, true);
    }
    EXPECT_EQ(stunts.tricks(), 0);

    EXPECT_GT(tap(), 0.0f);
    for (int i = 0; i < 50; ++i) { // pinned down: the kick lapses
        step(false, true);
    }
    EXPECT_EQ(stunts.tricks(), 0);
    EXPECT_GT(tap(), 0.0f);
    step(false, false);
    for (int i = 0; i < 20; ++i) {
        step(false, true);
    }
    EXPECT_EQ(stunts.tricks(), 1);
    EXPECT_EQ(stunts.lastTrick().kind, Kind::BunnyHop);
}

} // namespace
