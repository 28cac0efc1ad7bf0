// Level 1's race drawn by the renderer with the game's pictures: the race screen where a
// player looks for it, and the results after a win with their stars revealed.
#include "engine/core/World.h"
#include "engine/gfx/Framebuffer.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "game/progress/MConstants.h"
#include "game/race/HudMenuManager.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceSceneBuilder.h"
#include "game/race/ReadyToGO.h"
#include "game/scenery/SkyLook.h"
#include "packages/carcontrol/CarSettings.h"
#include "packages/carcontrol/SteeringWheelControl.h"

#include "tests/runtime/GameScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

namespace {

constexpr int W = 1280, H = 720;

class RaceRender : public ::testing::Test {
protected:
    rbtest::GameScreen screen;
    std::unique_ptr<eng::World>& world = screen.world;
    std::unique_ptr<eng::Renderer>& renderer = screen.renderer;
    std::vector<std::uint8_t> px;

    void SetUp() override {
        // One folder a test: ctest runs them side by side.
        std::string why;
        if (!screen.open(std::filesystem::path(RB_BINARY_DIR) / "race-render-test" /
                             testing::UnitTest::GetInstance()->current_test_info()->name(),
                         why)) {
            GTEST_SKIP() << why;
        }
        MConstants::CurrentLevelNumber = 1;
        MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
        MConstants::isPlayerWin = false;
        world->scenes().load(RaceSceneBuilder::SceneName);
        frames(2);
    }
    // The mission panel's start button.
    void start() {
        auto* ready = world->find_component<ReadyToGO>();
        ASSERT_TRUE(ready);
        ready->StartGame();
        frames(30);
    }
    void frames(int n) { screen.frames(n); }
    int width = W;
    void capture(const char* png, int w = W, int h = H) {
        width = w;
        px = renderer->capture(*world, w, h);
        ASSERT_EQ(px.size(), static_cast<std::size_t>(w * h * 4));
        eng::write_png(std::string(RB_BINARY_DIR) + "/" + png, w, h, px);
    }
    // The colour at a point, y from the top.
    glm::ivec3 at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    // How many points of a box (y from the top) pass `test`.
    template <class Test> int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += test(at(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
    // Near white points: a label's letters.
    int bright(int x0, int y0, int x1, int y1) const {
        return count(x0, y0, x1, y1,
                     [](glm::ivec3 c) { return c.r > 225 && c.g > 225 && c.b > 225; });
    }
    static bool orange(glm::ivec3 c) { return c.r > 200 && c.r > c.b + 80; }
};

TEST_F(RaceRender, TheRaceScreenHasItsHudWhereAPlayerLooks) {
    // First the mission, low on the screen with its start button, once it has grown in.
    frames(20);
    capture("runtime-mission-growing.png");
    EXPECT_FALSE(orange(at(580, 612))) << "still growing in a third of a second";
    frames(50);
    capture("runtime-mission.png");
    EXPECT_TRUE(orange(at(580, 612))) << "the start button";
    EXPECT_GT(bright(300, 460, 980, 590), 200) << "the story";
    start();
    capture("runtime-race.png");
    // Not blank: the scene under the interface has many colours.
    std::set<int> colours;
    for (int y = 0; y < H; y += 16) {
        for (int x = 0; x < W; x += 16) {
            const glm::ivec3 c = at(x, y);
            colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    }
    EXPECT_GT(colours.size(), 30u);

    const glm::ivec3 health = at(120, 44); // the full bar, top left
    EXPECT_GT(health.g, 150);
    EXPECT_GT(health.g, health.r + 60) << "green";
    const glm::ivec3 clock = at(560, 30); // the clock's dark plate, top centre
    EXPECT_LT(clock.r + clock.g + clock.b, 200);
    EXPECT_GT(bright(540, 20, 740, 68), 40) << "the clock's figures";
    for (int x : {1224, 1128}) { // pause, then reset, in the top right corner
        const glm::ivec3 c = at(x, 30);
        EXPECT_LT(c.r + c.g + c.b, 330) << x;
        EXPECT_GT(bright(x - 36, 20, x + 36, 92), 150) << "an icon at " << x;
    }
    // The driving buttons under the thumbs: steering bottom left, the pedals bottom right.
    // The pedals' plates beside their icons, and the icons' white strokes on them.
    const glm::ivec3 gas = at(1114, 617);
    EXPECT_GT(gas.g, gas.r + 60) << "the gas pedal is green";
    EXPECT_GT(bright(1126, 566, 1228, 668), 300) << "the pedal's caption";
    const glm::ivec3 brake = at(944, 617);
    EXPECT_GT(brake.r, brake.g + 60) << "the brake is red";
    EXPECT_GT(bright(956, 566, 1058, 668), 300) << "the brake's caption";
    for (int x : {103, 273}) {
        const glm::ivec3 c = at(x, 640);
        EXPECT_LT(std::abs(c.r - c.b), 60) << "a grey steering pad at " << x;
        EXPECT_GT(bright(x - 60, 560, x + 60, 680), 20) << "its arrow at " << x;
    }

    // On a wide phone (2400 x 1080, 1.5 window pixels to a reference pixel) the pads keep
    // to the corners and the clock to the middle.
    capture("runtime-race-phone.png", 2400, 1080);
    const glm::ivec3 phone_gas = at(2150, 925);
    EXPECT_GT(phone_gas.g, phone_gas.r + 60) << "the gas pedal, bottom right";
    const glm::ivec3 phone_left = at(155, 925);
    EXPECT_LT(std::abs(phone_left.r - phone_left.b), 60) << "the left pad, bottom left";
    EXPECT_GT(bright(1050, 30, 1350, 100), 60) << "the clock's figures, top centre";

    // The revive prompt: its two buttons in a window over the dimmed race.
    ASSERT_TRUE(HudMenuManager::instance && HudMenuManager::instance->reviveMenu);
    eng::GameObject& revive = *HudMenuManager::instance->reviveMenu;
    revive.set_active(true);
    frames(1);
    capture("runtime-revive.png");
    EXPECT_TRUE(orange(at(450, 466))) << "yes";
    EXPECT_TRUE(orange(at(700, 466))) << "no";
    revive.set_active(false);
    world->time().set_time_scale(1.0f);

    // The pause button's panel: a window of three buttons over the dimmed race.
    ASSERT_TRUE(PlayerSpawner::instance);
    PlayerSpawner::instance->PauseGame();
    frames(2);
    capture("runtime-pause.png");
    for (int y : {299, 396, 493}) { // resume, retry, menu
        EXPECT_TRUE(orange(at(530, y))) << y;
    }
    EXPECT_LT(at(1177, 640).g, 160) << "the gas pedal dimmed under the panel";
}

// Each sky has its own colours over the city: a blue day, a warm dusk, a dark night and a
// grey rain; and whatever the sky, the chase camera has the rider and the red bicycle in
// the middle of the picture.
TEST_F(RaceRender, EachSkyHasItsColoursAndTheRiderIsInTheMiddleOfThePicture) {
    start();
    struct Row {
        const char* sky;
        bool (*looks)(glm::ivec3);
        const char* what;
    };
    const Row rows[] = {
        {"day", [](glm::ivec3 c) { return c.b > c.r + 30; }, "blue"},
        {"dusk", [](glm::ivec3 c) { return c.r > c.b + 20; }, "warm"},
        {"night", [](glm::ivec3 c) { return c.r + c.g + c.b < 180; }, "dark"},
        {"rain", [](glm::ivec3 c) { return std::abs(c.r - c.b) < 30 && c.r > 60; }, "grey"},
    };
    for (const Row& row : rows) {
        world->system<eng::RenderSettings>()->skybox = SkyLook::Sky(row.sky);
        frames(2);
        capture((std::string("runtime-sky-") + row.sky + ".png").c_str());
        // Above the skyline, clear of the clock and the buttons along the top.
        const int sky = count(200, 90, 1080, 110, row.looks);
        EXPECT_GT(sky, 880 * 20 / 2) << row.sky << ": the sky is not " << row.what;
        const int bicycle = count(520, 300, 760, 620, [](glm::ivec3 c) {
            return c.r > 40 && c.r * 2 > c.g * 3 && c.r * 2 > c.b * 3; // red, even by night
        });
        EXPECT_GT(bicycle, 20) << row.sky << ": no red bicycle frame in the middle";
    }
}

TEST_F(RaceRender, TheResultsOfAWonRaceRevealTheirStars) {
    start();
    MConstants::isPlayerWin = true;
    ASSERT_TRUE(HudMenuManager::instance);
    HudMenuManager::instance->GameOver();
    frames(60 * 3); // the window grows in, then the stars are set one by one
    capture("runtime-results.png");
    const glm::ivec3 dim = at(100, 360); // the race dimmed around the window
    EXPECT_LT(dim.r + dim.g + dim.b, 360);
    for (int x : {488, 640, 792}) { // the three stars, earned: gold
        const glm::ivec3 star = at(x, x == 640 ? 285 : 302);
        EXPECT_GT(star.r, 200) << x;
        EXPECT_GT(star.g, 150) << x;
        EXPECT_LT(star.b, 120) << x;
    }
    EXPECT_GT(
        count(300, 110, 980, 180, [](glm::ivec3 c) { return c.r > 200 && c.g > 150 && c.b < 120; }),
        300)
        << "the gold title";
    EXPECT_GT(bright(660, 380, 760, 430), 40) << "the gold paid, beside its coin";
    for (int x : {427, 640, 853}) { // menu, retry, next
        EXPECT_TRUE(orange(at(x - 70, 549))) << x;
    }
}

// In the wheel scheme the wheel takes the pads' corner and its picture turns with it: a
// quarter turn to the right brings its top mark round to the right.
TEST_F(RaceRender, TheSteeringWheelShowsItsTurn) {
    const bool was = pkg::CarSettings::useSteeringWheelForSteering;
    pkg::CarSettings::useSteeringWheelForSteering = true;
    start();
    auto* wheel = world->find_component<pkg::SteeringWheelControl>();
    ASSERT_TRUE(wheel);
    capture("runtime-wheel.png");
    // The wheel: 300 reference pixels square, 28 in from the bottom left corner.
    const int cx = 28 + 150, cy = H - 28 - 150;
    EXPECT_TRUE(orange(at(cx, cy - 120))) << "the mark at the top";
    EXPECT_FALSE(orange(at(cx + 120, cy)));
    wheel->wheelReleasedSpeed = 0.0f; // stays where it is put
    wheel->angle = 90.0f;
    frames(1);
    capture("runtime-wheel-turned.png");
    EXPECT_TRUE(orange(at(cx + 120, cy))) << "turned right, the mark is on the right";
    EXPECT_FALSE(orange(at(cx, cy - 120)));
    pkg::CarSettings::useSteeringWheelForSteering = was;
}

} // namespace
