/*
 * Plays a bicycle's dust, skid and spray effects and a camera's wind streaks in small worlds, and
 * checks which of them run at a given motion, rain state and quality level. Quality, rain and bike
 * speed are statics that outlive a world, so each case sets them before its first tick and the
 * tests put the old values back at the end. The scene is then ticked in 0.02 s frames, and the
 * result is read from the particle systems themselves.
 */
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/scenery/BicycleDust.h"
#include "game/scenery/QualityManager.h"
#include "game/scenery/WeatherEffcetManager.h"
#include "game/scenery/WindStreaks.h"
#include "packages/bicycle/BicycleController.h"

#include <gtest/gtest.h>

namespace {

// A ball standing in for the bicycle over a deck, with the three effects under it.
struct DustScene {
    // The references below are initialised from world in declaration order, so world has to stay
    // the first member.
    eng::World world;
    eng::PhysicsWorld& physics = world.add_system<eng::PhysicsWorld>();
    eng::GameObject& bicycle = world.create("bicycle");
    eng::Rigidbody* body = nullptr;
    eng::ParticleSystem* landing = nullptr;
    eng::ParticleSystem* skid = nullptr;
    eng::ParticleSystem* spray = nullptr;

    // The deck is 1 m thick and centred at -0.5, so its top lies at height 0. The ball's centre
    // starts 0.5 m above that plus the drop: 3.5 for a drop of 3.
    explicit DustScene(float drop) {
        eng::GameObject& deck = world.create("deck");
        deck.transform().set_position({0.0f, -0.5f, 0.0f});
        deck.add_component<eng::BoxCollider>().set_size({200.0f, 1.0f, 200.0f});
        bicycle.transform().set_position({0.0f, 0.5f + drop, 0.0f});
        bicycle.add_component<eng::SphereCollider>();
        body = &bicycle.add_component<eng::Rigidbody>();
        auto& dust = bicycle.add_component<BicycleDust>();
        landing = &world.create("landing", &bicycle).add_component<eng::ParticleSystem>();
        skid = &world.create("skid", &bicycle).add_component<eng::ParticleSystem>();
        spray = &world.create("spray", &bicycle).add_component<eng::ParticleSystem>();
        dust.landingDust = *landing;
        dust.skidDust = *skid;
        dust.rainSpray = *spray;
    }
    // Fifty of these frames make one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.tick(0.02f);
        }
    }
};

// Copies both statics when constructed and writes them back when destroyed, so it must be created
// before a test changes either. The destructor also runs when a failed ASSERT leaves the test
// early.
struct QualityAndWeather {
    Quality quality = QualityManager::quality;
    bool raining = WeatherEffcetManager::Raining;
    ~QualityAndWeather() {
        QualityManager::quality = quality;
        WeatherEffcetManager::Raining = raining;
    }
};

// A landing from a jump throws up one puff, a roll off a step none, and at the lowest
// qualities there are no effects at all (the cost of before).
TEST(BicycleDustTest, AHardLandingThrowsUpOnePuffAboveTheLowestQualities) {
    const QualityAndWeather kept;
    struct Case {
        float drop;
        Quality quality;
        int puffs;
    };
    for (const Case c :
         {Case{3.0f, Quality::High, 1}, Case{3.0f, Quality::Low, 1}, Case{0.2f, Quality::High, 0},
          Case{3.0f, Quality::Poor, 0}, Case{3.0f, Quality::Lowest, 0}}) {
        QualityManager::quality = c.quality;
        DustScene s(c.drop);
        // 150 frames are 3 s, long enough for the 3 m fall and the settling after it. An exact
        // play count of 1 therefore also rules out a second puff while the ball comes to rest.
        s.frames(150);
        EXPECT_EQ(s.landing->play_count(), c.puffs)
            << c.drop << " m at " << static_cast<int>(c.quality);
        if (c.puffs > 0) {
            EXPECT_GE(s.landing->burst_count, 12) << "a puff has dust in it";
        }
        EXPECT_FALSE(s.skid->is_playing());
    }
}

// Sliding sideways streams dust; riding fast in rain sprays, and only in rain.
TEST(BicycleDustTest, ASkidStreamsDustAndTheWheelsSprayInRain) {
    const QualityAndWeather kept;
    QualityManager::quality = Quality::High;
    for (const bool rain : {false, true}) {
        WeatherEffcetManager::Raining = rain;
        DustScene skidding(0.0f);
        // A few frames of contact with the deck come first, so the velocity is given to a ball
        // already on the ground.
        skidding.frames(5);
        skidding.body->set_linear_velocity({5.0f, 0.0f, 0.0f}); // along its right: a skid
        skidding.frames(1);
        EXPECT_TRUE(skidding.skid->is_playing());
        EXPECT_FALSE(skidding.spray->is_playing());

        DustScene riding(0.0f);
        riding.frames(5);
        // The bicycle is never turned, so z is straight ahead: 8 m/s is fast riding with no
        // sideways part.
        riding.body->set_linear_velocity({0.0f, 0.0f, 8.0f});
        riding.frames(1);
        EXPECT_FALSE(riding.skid->is_playing());
        EXPECT_EQ(riding.spray->is_playing(), rain);
    }
}

// Wind streaks only at speed, more the faster, and never below the High quality level.
TEST(WindStreaksTest, StreakAtSpeedFromTheHighQualityOn) {
    const QualityAndWeather kept;
    // The guard above does not cover the speed, so it is kept by hand. The checks in the loop are
    // EXPECTs, which do not return, so the restore at the end is reached even after a failure.
    const float speed = pkg::BicycleController::bikeSpeed;
    struct Case {
        float kmh;
        Quality quality;
        bool streaks;
    };
    // The first case fails on speed alone, at the best quality; the other three share one speed,
    // so only the quality separates them.
    for (const Case c :
         {Case{20.0f, Quality::Highest, false}, Case{45.0f, Quality::High, true},
          Case{45.0f, Quality::Medium, false}, Case{45.0f, Quality::Lowest, false}}) {
        QualityManager::quality = c.quality;
        eng::World world;
        auto& stream = world.create("streaks").add_component<eng::ParticleSystem>();
        auto& wind = world.create("camera").add_component<WindStreaks>();
        wind.streaks = stream;
        pkg::BicycleController::bikeSpeed = c.kmh;
        world.tick(0.02f);
        EXPECT_EQ(stream.is_playing(), c.streaks) << c.kmh << " km/h";
        if (c.streaks) {
            // Strictly between the bounds: 45 km/h already streaks but has not reached the highest
            // rate.
            EXPECT_GT(stream.emission_rate, 0.0f);
            EXPECT_LT(stream.emission_rate, wind.most);
        }
    }
    pkg::BicycleController::bikeSpeed = speed;
}

} // namespace
