/*
 * Checks the level's weather choice, the rain that follows the camera, brake lamps, and the motion
 * of birds and swinging signs. Each test builds its own world, assigns the components' public
 * fields, then ticks and reads back transforms, active flags or render settings. Fields are set
 * before the first tick, since that is when the components begin to act on them. Expected
 * positions are worked out by hand, so the frame length and the number of ticks are part of each
 * result.
 */
#include "engine/app/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/scenery/LightsController.h"
#include "game/scenery/MovingBird.h"
#include "game/scenery/Rotator.h"
#include "game/scenery/SnowController.h"
#include "game/scenery/WeatherEffcetManager.h"
#include "packages/carcontrol/VehicleController.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr float kStep = 0.02f; // one frame of this length runs exactly one physics step

void expect_near(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A level with one weather component, already ticked once, so the choice can be read as soon as it
// is constructed. The seed decides the draw; both skies and both effect objects exist whatever the
// outcome.
struct Level {
    eng::World world;
    eng::RenderSettings& settings = world.add_system<eng::RenderSettings>();
    eng::GameObject& rain = world.create("rain");
    eng::GameObject& sunny = world.create("clear day");
    eng::MaterialRef clear_sky = eng::make_material("clear sky", glm::vec4(0.5f, 0.7f, 1.0f, 1));
    eng::MaterialRef rainy_sky = eng::make_material("rainy sky", glm::vec4(0.4f));

    Level(std::uint32_t seed, bool rain_mode) {
        // The generator is added before the weather component, which needs it for its draw.
        world.add_system<eng::Random>(seed);
        auto& weather = world.create("weather").add_component<WeatherEffcetManager>();
        weather.clearDaySkyBox = clear_sky;
        weather.rainyDaySkyBox = rainy_sky;
        weather.rainEffect = rain;
        weather.clearDayEffect = sunny;
        weather.isRainMode = rain_mode;
        world.tick(kStep);
    }
    bool is_rainy() const { return settings.skybox == rainy_sky; }
};

// Seeds are tried until every draw 0..19 has come up, so both sides of the 14 / 15 split
// are seen; the draw each seed gives is read from a generator of the same seed.
TEST(WeatherTest, DrawsBelowFifteenAreClearTheRestRainy) {
    // Clear weather must leave the ambient light at its default, so that is read from fresh
    // settings rather than written out here.
    const glm::vec4 scene_ambient = eng::RenderSettings{}.ambient_light;
    std::set<int> draws;
    // The seed limit ends the loop if some draw never comes up; the count after the loop then
    // fails.
    for (std::uint32_t seed = 1; draws.size() < 20 && seed < 2000; ++seed) {
        // This is the first draw of a fresh generator, so it matches the level's only while
        // nothing else there draws before the weather does.
        const int draw = eng::Random(seed).range(0, 20);
        draws.insert(draw);
        Level level(seed, false);
        const bool rainy = draw >= 15;
        ASSERT_EQ(level.is_rainy(), rainy) << "draw " << draw;
        EXPECT_EQ(level.settings.skybox, rainy ? level.rainy_sky : level.clear_sky);
        EXPECT_EQ(level.rain.active_self(), rainy);
        EXPECT_EQ(level.sunny.active_self(), !rainy);
        const glm::vec4 ambient =
            rainy ? glm::vec4(0.3088235f, 0.2997405f, 0.2997405f, 1.0f) : scene_ambient;
        EXPECT_EQ(level.settings.ambient_light, ambient) << "draw " << draw;
    }
    EXPECT_EQ(draws.size(), 20u);
}

// Without the flag, 5 draws in 20 bring rain, so 99 seeds that all stay clear cannot be luck.
TEST(WeatherTest, RainModeIsAlwaysClear) {
    for (std::uint32_t seed = 1; seed < 100; ++seed) {
        Level level(seed, true);
        ASSERT_FALSE(level.is_rainy()) << seed;
        EXPECT_FALSE(level.rain.active_self());
    }
}

TEST(SnowControllerTest, HangsAboveAndBehindAlongLastFramesHeading) {
    eng::World world;
    auto& camera_object = world.create("camera");
    auto& camera = camera_object.add_component<eng::Camera>();
    camera_object.transform().set_position({10, 2, 5});
    camera_object.transform().set_euler_angles({20, 90, 0}); // pitch is not followed
    auto& rain = world.create("rain particles");
    auto& follower = world.create("follower").add_component<SnowController>();
    follower.Camera = camera;
    follower.RainFallParticleSystem = rain;

    world.tick(kStep); // the rain still had no heading: straight behind along world z
    // The camera is at (10, 2, 5): the rain hangs 25 above it and 7 behind, so y is 27 and z is 5
    // - 7 = -2.
    expect_near(rain.transform().position(), {10, 27, -2});
    expect_near(rain.transform().euler_angles(), {0, 90, 0});

    camera_object.transform().set_euler_angles({0, 180, 0});
    world.tick(kStep); // moved along last frame's heading of 90 degrees, then turned
    // A heading of 90 degrees faces along x, so 7 behind is x = 10 - 7 = 3 with z back at the
    // camera's 5. The new heading of 180 only shows in the rotation until the next frame.
    expect_near(rain.transform().position(), {3, 27, 5});
    EXPECT_NEAR(rain.transform().euler_angles().y, 180.0f, 1e-3f);

    follower.RainFallParticleSystem = nullptr;
    // The camera moves away, so rain that was still being followed up would leave its old place.
    camera_object.transform().set_position({0, 0, 0});
    world.tick(kStep);
    expect_near(rain.transform().position(), {3, 27, 5});
}

struct LightsTest : ::testing::Test {
    eng::World world;
    eng::GameObject& car = world.create("car");
    pkg::VehicleController& controller = car.add_component<pkg::VehicleController>();
    eng::GameObject& lamp_left = world.create("left lamp");
    eng::GameObject& lamp_right = world.create("right lamp");
    LightsController* lights = nullptr;

    void SetUp() override {
        auto& body = world.create("body", &car); // the controller sits on a parent
        lights = &body.add_component<LightsController>();
        lights->Lights = {lamp_left, lamp_right};
        // One frame passes before each test, so the lamps, created active, have already been
        // switched to their starting state.
        world.tick(kStep);
    }
    void brake(float input) {
        controller.brakeInput = input;
        world.tick(kStep);
    }
    // Not the opposite of lamps_off(): with just one lamp lit both are false, so a half-done
    // switch fails either check.
    bool lamps_on() const { return lamp_left.active_self() && lamp_right.active_self(); }
    bool lamps_off() const { return !lamp_left.active_self() && !lamp_right.active_self(); }
};

// Of the inputs tried, a positive one switches on and exactly zero switches off, while a negative
// one keeps whatever state there was. That is why -0.1 is tried once from off and once from on.
TEST_F(LightsTest, StartsOffAndFollowsTheBrake) {
    EXPECT_TRUE(lamps_off());
    EXPECT_FALSE(lights->isLightOn);
    brake(-0.1f);
    EXPECT_TRUE(lamps_off()) << "a negative input does not switch them on";
    brake(0.1f);
    EXPECT_TRUE(lamps_on());
    EXPECT_TRUE(lights->isLightOn);
    brake(-0.1f);
    EXPECT_TRUE(lamps_on()) << "nor off";
    brake(0.0f);
    EXPECT_TRUE(lamps_off());
    EXPECT_FALSE(lights->isLightOn);
}

TEST(MovingBirdTest, FliesAlongXAndBobsAroundWorldHeightZero) {
    eng::World world;
    auto& flat = world.create("flat bird");
    flat.transform().set_position({1, 5, 3});
    auto& still = flat.add_component<MovingBird>();
    still.horizontalSpeed = 0.5f;
    auto& bobbing = world.create("bobbing bird").add_component<MovingBird>();
    bobbing.amplitude = 2.0f;
    bobbing.verticalSpeed = 1.0f;

    for (int i = 0; i < 10; ++i) {
        world.tick(kStep);
    }
    // Ten steps at 0.5 each move x from 1 to 6, so the speed is a distance per physics step, not
    // per second. The starting height of 5 is replaced, not added to, while z is kept.
    expect_near(flat.transform().position(), {6, 0, 3});

    // At half speed a 0.04 s frame runs one step: the height follows real time (0.4 s
    // after ten frames), not game time (0.2 s).
    world.time().set_time_scale(0.5f);
    for (int i = 0; i < 10; ++i) {
        world.tick(0.04f);
    }
    const auto real = static_cast<float>(world.time().real_time_since_startup());
    // The ticks add up to 0.2 + 0.4 = 0.6 s of real time, a height of about 1.13; the 0.4 s of
    // game time would give about 0.78.
    EXPECT_NEAR(bobbing.transform().position().y, 2.0f * std::sin(real), 1e-4f);
}

TEST(RotatorTest, ReachesItsFullSwingAfterAQuarterPeriod) {
    eng::World world;
    auto& swing = world.create("sign").add_component<Rotator>();
    swing._Angle = 30.0f;
    swing._Period = 1.0f;
    // 100 frames of 0.01571 s make 1.571 s, a quarter of 2 pi. With _Period at 1 a whole swing
    // there and back thus takes about 6.28 s, not one second.
    for (int i = 0; i < 100; ++i) {
        world.tick(0.01571f);
    }
    EXPECT_NEAR(swing.transform().local_euler_angles().z, 30.0f, 0.01f);
    // Another half swing, to 4.713 s in all, reaches the far side. The sine is flat at both
    // extremes, so small errors in the summed time hardly move the angle.
    for (int i = 0; i < 200; ++i) {
        world.tick(0.01571f);
    }
    EXPECT_NEAR(swing.transform().local_euler_angles().z, 330.0f, 0.01f); // -30, read back
}

} // namespace
