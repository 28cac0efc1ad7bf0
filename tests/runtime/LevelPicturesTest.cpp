// Every shipped level drawn at one fixed moment of the autopilot's ride, in one world: the
// picture is not blank, the rider and the bicycle are in it (not hidden by the scenery nor
// under the interface), the sky has the colours of its kind, and the race frame stays a
// cheap one for the driver. The race frames are written out (level-NN.png beside the
// tests) for a look.
#include "app/Autopilot.h"
#include "engine/platform/InputReporter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/progress/MConstants.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceSceneBuilder.h"
#include "game/scenery/SkyLook.h"
#include "tests/race/RaceFixture.h"
#include "tests/runtime/PictureChecks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>

namespace {

using rbtest::Picture;

// The moment drawn: five seconds after the mission's start button.
constexpr int kRideFrames = 300;
// The checks' pictures are a quarter of the race frame (the same shape: the same view).
constexpr int W = 640, H = 360;
constexpr int kMaxDrawCalls = 200;

// Each sky's colours, for the points of the sky itself (clouds and the sun's glow
// included): ranges that tell the kinds apart, not one shade from the next.
struct SkyKind {
    const char* name;
    const char* looks;
    std::function<bool(glm::ivec3)> test;
};
const SkyKind kSkies[] = {
    {"day", "blue", [](glm::ivec3 c) { return c.b > c.r + 40 && c.b > 180; }},
    {"dusk", "warm", [](glm::ivec3 c) { return c.r > c.b + 25 && c.r > 100; }},
    {"overcast", "light grey",
     [](glm::ivec3 c) { return std::abs(c.r - c.b) < 30 && c.g > 145 && c.g < 235; }},
    {"night", "dark", [](glm::ivec3 c) { return c.r + c.g + c.b < 180; }},
    {"rain", "dull grey",
     [](glm::ivec3 c) { return std::abs(c.r - c.b) < 30 && c.g > 70 && c.g <= 145; }},
};

// The points of the picture's upper third that show the sky: the same with every mesh
// taken out.
std::vector<glm::ivec3> SkyPoints(const Picture& scene, const Picture& sky_only) {
    std::vector<glm::ivec3> sky;
    for (int y = 0; y < scene.height / 3; ++y) {
        for (int x = 0; x < scene.width; ++x) {
            const glm::ivec3 c = scene.at(x, y), d = glm::abs(c - sky_only.at(x, y));
            if (d.r + d.g + d.b <= 6) {
                sky.push_back(c);
            }
        }
    }
    return sky;
}

double ShareOf(const std::vector<glm::ivec3>& points, const SkyKind& kind) {
    const auto n = std::count_if(points.begin(), points.end(), kind.test);
    return points.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(points.size());
}

class LevelPictures : public ::testing::Test {
protected:
    rbtest::GameScreen screen;
    void SetUp() override {
        race_test::ResetRunState();
        std::string why;
        if (!screen.open(std::filesystem::path(RB_BINARY_DIR) / "level-pictures-test", why)) {
            GTEST_SKIP() << why;
        }
    }
    void TearDown() override { race_test::ResetRunState(); }

    // Opens `level`'s race and lets the autopilot ride it to the moment drawn; false when
    // the race never started.
    bool RideTo(int level, eng::InputReporter& reporter) {
        eng::World& world = *screen.world;
        MConstants::CurrentLevelNumber = level;
        MConstants::isGameStarted = false;
        MConstants::isGameOver = false;
        world.scenes().load(RaceSceneBuilder::SceneName);
        screen.frames(1); // the scene is built at the end of the frame
        Autopilot pilot(level, 1);
        int ridden = 0;
        for (int frame = 0; frame < 60 * 20 && ridden < kRideFrames; ++frame) {
            pilot.play(world, reporter);
            reporter.end_frame(1.0f / 60);
            world.tick(1.0f / 60);
            ridden += MConstants::isGameStarted ? 1 : 0;
        }
        EXPECT_EQ(pilot.problem(), "");
        return ridden == kRideFrames;
    }

    // The sky as drawn now over `scene` (the picture just taken): enough of it above the
    // rooftops, in its kind's colours and in no other kind's. Returns its share of the
    // picture's upper third.
    double CheckSky(const Picture& scene) {
        eng::World& world = *screen.world;
        const auto* look = world.system<eng::RenderSettings>();
        const std::string sky = look && look->skybox ? SkyLook::SkyName(*look->skybox) : "none";
        const auto kind = std::find_if(std::begin(kSkies), std::end(kSkies),
                                       [&](const SkyKind& k) { return sky == k.name; });
        if (kind == std::end(kSkies)) {
            ADD_FAILURE() << "an unknown sky " << sky;
            return 0.0;
        }
        const Picture sky_only = [&] {
            const rbtest::Hidden everything(world.find_components<eng::MeshRenderer>());
            return Picture::of(screen, W, H, false);
        }();
        const std::vector<glm::ivec3> points = SkyPoints(scene, sky_only);
        EXPECT_GT(points.size(), W * H / 3 / 10) << "hardly any " << sky << " sky in sight";
        for (const SkyKind& other : kSkies) {
            if (&other == &*kind) {
                EXPECT_GT(ShareOf(points, other), 0.85)
                    << "the " << sky << " sky is not " << other.looks;
            } else {
                EXPECT_LT(ShareOf(points, other), 0.3)
                    << "the " << sky << " sky looks " << other.looks;
            }
        }
        return 3.0 * static_cast<double>(points.size()) / (W * H);
    }
};

TEST_F(LevelPictures, EachLevelAtAFixedMomentOfTheAutopilotsRide) {
    eng::World& world = *screen.world;
    eng::InputReporter reporter(world);
    std::set<std::string> skies;
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(RideTo(level, reporter)) << "the race did not start";
        // The race frame as the player sees it, at the default window's size.
        const Picture frame = Picture::of(screen, 1280, 720);
        const int calls = screen.renderer->stats().draw_calls;
        char name[32];
        std::snprintf(name, sizeof name, "level-%02d.png", level);
        frame.save(name);
        EXPECT_LT(calls, kMaxDrawCalls) << "the race frame's draw calls";

        const PlayerSpawner* spawner = PlayerSpawner::instance.get();
        ASSERT_TRUE(spawner && spawner->player());
        Picture scene;
        const rbtest::BicycleShown seen =
            ShowBicycle(screen, spawner->player()->game_object(), W, H, &scene);
        EXPECT_GT(scene.colours(), 30) << "a blank picture";
        // The chase camera has both in the middle of the picture, in the clear.
        for (const auto& [what, shown] :
             {std::pair{"rider", seen.rider}, std::pair{"bicycle", seen.bicycle}}) {
            EXPECT_GT(shown.points, W * H / 1000) << "too little of the " << what << " in sight";
            EXPECT_LT(shown.covered, shown.points / 10) << "the " << what << " under the interface";
            EXPECT_GT(shown.min.x, 0) << "the " << what << " cut by the left edge";
            EXPECT_LT(shown.max.x, W - 1) << "the " << what << " cut by the right edge";
            EXPECT_GT(shown.min.y, 0) << "the " << what << " cut by the top edge";
            EXPECT_LT(shown.max.y, H - 1) << "the " << what << " cut by the bottom edge";
            EXPECT_NEAR(shown.centre().x, W / 2, W / 8) << "the " << what << " off to one side";
        }

        const auto* look = world.system<eng::RenderSettings>();
        ASSERT_TRUE(look && look->skybox);
        skies.insert(SkyLook::SkyName(*look->skybox));
        const double sky = CheckSky(scene);
        std::printf("level %2d: %d draw calls, %s sky over %.0f%% of the upper third\n", level,
                    calls, SkyLook::SkyName(*look->skybox).c_str(), 100.0 * sky);
    }
    // A kind of sky the levels' draws did not bring is tried over the last level.
    for (const SkyKind& kind : kSkies) {
        if (!skies.contains(kind.name)) {
            SCOPED_TRACE(std::string("level 15 under the ") + kind.name + " sky");
            world.system<eng::RenderSettings>()->skybox = SkyLook::Sky(kind.name);
            screen.frames(1); // the sky's light follows it
            CheckSky(Picture::of(screen, W, H, false));
        }
    }
}

} // namespace
