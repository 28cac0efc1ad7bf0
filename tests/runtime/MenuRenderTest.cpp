// The game's own menu scene, drawn by the renderer with the game's pictures.
#include "app/GameOptions.h"
#include "app/GameSprites.h"
#include "app/GameWorld.h"
#include "engine/core/World.h"
#include "engine/gfx/Framebuffer.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"
#include "game/menus/MainMenuManager.h"

#include "tests/runtime/VirtualDisplay.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(MenuRender, MainPageDrawsWithItsButtonsInPlace) {
    std::string why;
    if (!rbtest::ensure_virtual_display(why)) {
        GTEST_SKIP() << "no virtual display: " << why;
    }
    const std::filesystem::path data = std::filesystem::path(RB_BINARY_DIR) / "menu-render-test";
    std::filesystem::remove_all(data);
    GameOptions options;
    options.data_dir = data.string();
    options.host.noHost = true;
    eng::World world;
    add_game_services(world, options, false);
    eng::Window::Def def;
    def.hidden = true;
    auto window = eng::Window::open(def, world.log(), why);
    ASSERT_TRUE(window) << why;
    auto renderer = eng::Renderer::create(world.log(), why);
    ASSERT_TRUE(renderer) << why;
    add_game_sprites(renderer->textures(), renderer->font());
    add_game_scenes(world);
    start_progress(world);
    world.scenes().load("UIScene");
    // The scene opens under a curtain in the loading screen's colour, gone in 0.15 s.
    world.tick(1.0f / 60);
    const int w = 1280, h = 720;
    std::vector<std::uint8_t> px = renderer->capture(world, w, h);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(w * h * 4));
    EXPECT_LT(px[(440 * w + 560) * 4], 60) << "the play button under the curtain";
    for (int i = 0; i < 30; ++i) {
        world.tick(1.0f / 60);
    }
    px = renderer->capture(world, w, h);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(w * h * 4));
    eng::write_png(RB_BINARY_DIR "/runtime-menu.png", w, h, px);
    auto at = [&](int x, int y_from_top) {
        const std::size_t i =
            (static_cast<std::size_t>(y_from_top) * w + static_cast<std::size_t>(x)) * 4;
        return glm::ivec3(px[i], px[i + 1], px[i + 2]);
    };
    const glm::ivec3 play = at(560, 440); // the main page's play button, centre left of its label
    EXPECT_GT(play.r, 200);
    EXPECT_GT(play.r, play.b + 80) << "an orange button";
    // Stretched wide, the button keeps its thin rim: a dozen pixels in from its left edge
    // is its orange face, not the rim smeared across.
    const glm::ivec3 face = at(496, 425);
    EXPECT_GT(face.r, face.b + 150) << "the rim stretched with the button";
    const glm::ivec3 bar = at(400, 20); // the money bar along the top
    EXPECT_LT(bar.r + bar.g + bar.b, 240) << "dark";
    // Behind the page: the chosen (red) bicycle on the rooftop, left of the play button,
    // under an evening sky, warmer than it is blue. The frame's tubes in the dusk light
    // are a deep red (about 100 of 255): brighter "reds" were the orange disc under it.
    auto reds = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                const glm::ivec3 c = at(x, y);
                n += c.r > 70 && c.r > c.g * 2 && c.r > c.b * 2 ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(reds(300, 360, 520, 620), 40) << "the showcase bicycle";
    const glm::ivec3 sky = at(60, 120);
    EXPECT_GT(sky.r, sky.b) << "a dusk sky";

    // A click on Play, through SDL's queue as the mouse reports it, opens the mode page.
    eng::EventPump pump(world, *window);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 640;
        e.button.y = 425;
        e.button.windowID = SDL_GetWindowID(window->sdl());
        SDL_PushEvent(&e);
    }
    pump.pump();
    world.tick(1.0f / 60);
    const MainMenuManager* menu = world.find_component<MainMenuManager>();
    ASSERT_TRUE(menu);
    EXPECT_NE(menu->currentMenuName, MenuNames::MAIN_MENU);

    // The garage: the chosen bicycle (the red one) with its rider seated on it, in the
    // middle of the picture.
    world.find_component<MainMenuManager>()->showMenu(MenuNames::VEHICLE_MENU);
    for (int i = 0; i < 40; ++i) {
        world.tick(1.0f / 60);
    }
    px = renderer->capture(world, w, h);
    eng::write_png(RB_BINARY_DIR "/runtime-garage.png", w, h, px);
    EXPECT_GT(reds(400, 200, 880, 560), 60)
        << "the red bicycle's frame in the middle of the garage";
    renderer.reset();
    window.reset();
}

// The mode page's tiles and the level page's environments show their pictures at a
// desktop's, a wide phone's and a small window's size (the captures are written out for a
// look), and a page change darkens the new page at first and ends fully shown.
TEST(MenuRender, ChoicesShowTheirPicturesAndPagesFadeIn) {
    std::string why;
    if (!rbtest::ensure_virtual_display(why)) {
        GTEST_SKIP() << "no virtual display: " << why;
    }
    const std::filesystem::path data = std::filesystem::path(RB_BINARY_DIR) / "menu-pages-test";
    std::filesystem::remove_all(data);
    GameOptions options;
    options.data_dir = data.string();
    options.host.noHost = true;
    eng::World world;
    add_game_services(world, options, false);
    eng::Window::Def def;
    def.hidden = true;
    auto window = eng::Window::open(def, world.log(), why);
    ASSERT_TRUE(window) << why;
    auto renderer = eng::Renderer::create(world.log(), why);
    ASSERT_TRUE(renderer) << why;
    add_game_sprites(renderer->textures(), renderer->font());
    add_game_scenes(world);
    start_progress(world);
    world.scenes().load("UIScene");
    auto run = [&world](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.tick(1.0f / 60);
        }
    };
    run(40);
    MainMenuManager& menu = *world.find_component<MainMenuManager>();
    // The colour in the sky of the levels tile's picture.
    auto tile_centre = [&](int w, int h) {
        const std::vector<std::uint8_t> px = renderer->capture(world, w, h);
        const std::size_t i = (static_cast<std::size_t>(h * 42 / 100) * w + w * 44 / 100) * 4;
        return glm::ivec3(px[i], px[i + 1], px[i + 2]);
    };
    menu.showMenu(MenuNames::MODE_SELCT_MENU);
    run(1);
    const glm::ivec3 veiled = tile_centre(1280, 720);
    run(20);
    const glm::ivec3 shown = tile_centre(1280, 720);
    EXPECT_LT(veiled.r + veiled.g + veiled.b, shown.r + shown.g + shown.b - 60)
        << "the page cut in rather than faded";
    // Not the tile's plain orange face: its picture's day sky lies there.
    EXPECT_GT(shown.b, shown.r + 40) << "the levels tile is blank";
    const char* pages[] = {"mode", "levels"};
    const MenuNames shows[] = {MenuNames::MODE_SELCT_MENU, MenuNames::ENVIORNMENT_SELECTION};
    for (int page = 0; page < 2; ++page) {
        menu.showMenu(shows[page]);
        run(20);
        for (glm::ivec2 size :
             {glm::ivec2(1280, 720), glm::ivec2(1560, 720), glm::ivec2(800, 600)}) {
            const std::vector<std::uint8_t> px = renderer->capture(world, size.x, size.y);
            ASSERT_EQ(px.size(), static_cast<std::size_t>(size.x * size.y * 4));
            eng::write_png(std::string(RB_BINARY_DIR "/runtime-") + pages[page] + "-" +
                               std::to_string(size.x) + "x" + std::to_string(size.y) + ".png",
                           size.x, size.y, px);
        }
    }
    renderer.reset();
    window.reset();
}

} // namespace
