// The pictures drawn by code: every picture a screen names is made, and the icons and the
// promoted games' posters draw what they show.
#include "app/GameSprites.h"
#include "app/GameOptions.h"
#include "app/GameWorld.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "engine/gfx/FontAtlas.h"
#include "engine/gfx/Framebuffer.h"
#include "engine/ui/Image.h"
#include "game/city/CityTexture.h"
#include "game/progress/MConstants.h"
#include "game/race/RaceSceneBuilder.h"
#include "game/scenery/PuddleTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <string>

namespace {

const eng::FontAtlas& Font() {
    static const eng::FontAtlas font;
    return font;
}

const std::map<std::string, GameSprite>& Sprites() {
    static const std::map<std::string, GameSprite> sprites = [] {
        std::map<std::string, GameSprite> by_name;
        for (GameSprite& s : game_sprites(Font())) {
            by_name.emplace(s.name, std::move(s));
        }
        return by_name;
    }();
    return sprites;
}

// The share of a picture's pixels (inside the box of fractions lo..hi) that pass `test`.
template <class Test> float Share(const GameSprite& s, glm::vec2 lo, glm::vec2 hi, Test test) {
    int in = 0, all = 0;
    const glm::ivec2 from = glm::ivec2(lo * static_cast<float>(s.size));
    const glm::ivec2 to = glm::ivec2(hi * static_cast<float>(s.size));
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) {
            const std::uint8_t* px = &s.rgba[static_cast<std::size_t>((y * s.size + x) * 4)];
            in += test(px) ? 1 : 0;
            ++all;
        }
    }
    return all ? static_cast<float>(in) / static_cast<float>(all) : 0.0f;
}
// How many colours (a 512-colour palette) a picture uses.
std::size_t Colours(const GameSprite& s) {
    std::set<int> colours;
    for (std::size_t i = 0; i < s.rgba.size(); i += 4 * 7) {
        colours.insert(s.rgba[i] / 32 << 6 | s.rgba[i + 1] / 32 << 3 | s.rgba[i + 2] / 32);
    }
    return colours.size();
}
bool White(const std::uint8_t* px) {
    return px[0] > 230 && px[1] > 230 && px[2] > 230 && px[3] > 230;
}

// Every sprite named by an image of the world's scene.
std::set<std::string> Named(const eng::World& world) {
    std::set<std::string> names;
    for (const auto& object : world.objects()) {
        for (const eng::Image* image : object->get_components<eng::Image>()) {
            if (!image->sprite.empty()) {
                names.insert(image->sprite);
            }
        }
    }
    return names;
}

TEST(GameSprites, EveryPictureTheMenuAndTheRaceNameIsMade) {
    const std::filesystem::path data = std::filesystem::path(RB_BINARY_DIR) / "sprites-test";
    std::filesystem::remove_all(data);
    GameOptions options;
    options.data_dir = data.string();
    options.host.noHost = true;
    eng::World world;
    add_game_services(world, options, false);
    add_game_scenes(world);
    start_progress(world);
    world.scenes().load("UIScene");
    world.tick(1.0f / 60);
    std::set<std::string> named = Named(world);
    EXPECT_TRUE(named.count("ui/icon_settings") && named.count("promo/1")) << "the menu is built";
    MConstants::CurrentLevelNumber = 1;
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    world.scenes().load(RaceSceneBuilder::SceneName);
    world.tick(1.0f / 60);
    const std::set<std::string> race = Named(world);
    EXPECT_TRUE(race.count("ui/icon_pause") && race.count("ui/icon_left")) << "the race is built";
    named.insert(race.begin(), race.end());
    for (const std::string& name : named) {
        EXPECT_TRUE(Sprites().count(name)) << name << " is named by a screen but never drawn";
    }
}

// Each icon is a white shape on a clear ground, neither blank nor a filled square.
TEST(GameSprites, EveryIconDrawsAShape) {
    int icons = 0;
    for (const auto& [name, s] : Sprites()) {
        if (name.rfind("ui/icon_", 0) != 0) {
            continue;
        }
        ++icons;
        ASSERT_EQ(s.rgba.size(), static_cast<std::size_t>(s.size * s.size * 4)) << name;
        const float ink = Share(s, {0, 0}, {1, 1}, White);
        EXPECT_GT(ink, 0.06f) << name << " draws next to nothing";
        EXPECT_LT(ink, 0.6f) << name << " fills its square";
    }
    EXPECT_EQ(icons, 11);
}

// The mode tiles' and the environments' pictures are scenes of their own: many colours,
// opaque inside their rim, and no two alike.
TEST(GameSprites, EveryMenuChoiceHasItsOwnPicture) {
    const char* names[] = {"ui/mode_free_ride", "ui/mode_levels",   "ui/mode_endless",
                           "ui/environment_1",  "ui/environment_2", "ui/environment_3"};
    std::vector<const GameSprite*> seen;
    for (const char* name : names) {
        ASSERT_TRUE(Sprites().count(name)) << name;
        const GameSprite& s = Sprites().at(name);
        EXPECT_GT(Colours(s), 12u) << name << " is nearly flat";
        EXPECT_GT(Share(s, {0.1f, 0.1f}, {0.9f, 0.9f},
                        [](const std::uint8_t* px) { return px[3] == 255; }),
                  0.99f)
            << name << " lets the tile show through";
        for (const GameSprite* other : seen) {
            EXPECT_FALSE(other->rgba == s.rgba) << name << " repeats " << other->name;
        }
        seen.push_back(&s);
    }
}

// The posters: a scene of many colours, the title's white letters in the band at the foot,
// and no two alike. The sheet of them is written out for a look.
TEST(GameSprites, EachPromotionHasItsOwnPosterWithItsTitle) {
    ASSERT_TRUE(Font().ok()) << Font().error();
    std::vector<const GameSprite*> posters;
    for (const char* name : {"promo/1", "promo/2", "promo/3"}) {
        ASSERT_TRUE(Sprites().count(name)) << name;
        const GameSprite& s = Sprites().at(name);
        posters.push_back(&s);
        EXPECT_GT(Share(s, {0.1f, 0.8f}, {0.9f, 0.92f}, White), 0.08f) << name << ": the title";
        EXPECT_LT(Share(s, {0.1f, 0.1f}, {0.9f, 0.75f}, White), 0.05f) << name << ": the scene";
        EXPECT_GT(Colours(s), 12u) << name;
    }
    EXPECT_NE(posters[0]->rgba, posters[1]->rgba);
    EXPECT_NE(posters[1]->rgba, posters[2]->rgba);

    // The sheet: the posters, then the icons, on a grey ground.
    const int cell = 256, columns = 6;
    std::vector<const GameSprite*> all = posters;
    for (const auto& [name, s] : Sprites()) {
        if (name.rfind("ui/icon_", 0) == 0) {
            all.push_back(&s);
        }
    }
    const int rows = static_cast<int>((all.size() + columns - 1) / columns);
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(cell * columns * cell * rows * 4), 90);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const GameSprite& s = *all[i];
        const int ox = static_cast<int>(i % columns) * cell,
                  oy = static_cast<int>(i / columns) * cell;
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                const int sx = x * s.size / cell, sy = y * s.size / cell;
                const std::uint8_t* px = &s.rgba[static_cast<std::size_t>((sy * s.size + sx) * 4)];
                std::uint8_t* out =
                    &sheet[static_cast<std::size_t>(((oy + y) * cell * columns + ox + x) * 4)];
                for (int c = 0; c < 3; ++c) {
                    out[c] =
                        static_cast<std::uint8_t>((px[c] * px[3] + out[c] * (255 - px[3])) / 255);
                }
                out[3] = 255;
            }
        }
    }
    eng::write_png(RB_BINARY_DIR "/sprites-sheet.png", cell * columns, cell * rows, sheet);
}

} // namespace

// Windows are stretched several times over; their picture has the pixels for it, and its
// edges are one pixel soft at that size, not blurred as a small picture's would be.
TEST(GameSprites, TheWindowPictureKeepsASharpEdgeAtItsSize) {
    const GameSprite& popup = Sprites().at("ui/popup");
    EXPECT_GE(popup.size, 256);
    const int y = popup.size / 2;
    int soft = 0;
    for (int x = 0; x < popup.size / 4; ++x) {
        const std::uint8_t a = popup.rgba[static_cast<std::size_t>((y * popup.size + x) * 4 + 3)];
        soft += a > 0 && a < 255 ? 1 : 0;
    }
    EXPECT_GE(soft, 1);
    EXPECT_LE(soft, 2);
}

// Painted at start on a pool of threads, largest first, every picture comes out as painted
// one after another here, with its whole mip chain, and keeps its frame: the order and the
// threads change when a picture is done, never what it shows.
TEST(GameSprites, PaintedOnAPoolTheyAreTheSameAsPaintedInTurn) {
    eng::WorkerPool pool(3);
    std::promise<std::shared_ptr<const eng::FontAtlas>> baked;
    const SharedFont font = baked.get_future().share();
    std::vector<LaterSprite> later = paint_game_sprites(pool, font);
    baked.set_value(std::make_shared<const eng::FontAtlas>()); // the posters wait for it
    ASSERT_EQ(later.size(), Sprites().size() + 2) << "the sprites, the facade and the puddles";
    for (const LaterSprite& s : later) {
        if (s.name == CityTexture::Name || s.name == PuddleTexture::Name) {
            const bool facade = s.name == CityTexture::Name;
            EXPECT_TRUE(s.picture.get().rgba ==
                        (facade ? CityTexture::Pixels() : PuddleTexture::Pixels()));
            EXPECT_TRUE(s.picture.get().repeat) << s.name << " repeats across walls and roofs";
            continue;
        }
        const auto it = Sprites().find(s.name);
        ASSERT_NE(it, Sprites().end()) << s.name;
        const eng::Picture& p = s.picture.get();
        EXPECT_EQ(p.width, it->second.size) << s.name;
        EXPECT_TRUE(p.rgba == it->second.rgba) << s.name << " differs from the one painted in turn";
        EXPECT_FLOAT_EQ(s.frame, it->second.frame) << s.name;
        EXPECT_FALSE(p.repeat) << s.name;
        ASSERT_FALSE(p.smaller.empty()) << s.name;
        EXPECT_EQ(p.smaller.back().width, 1) << s.name;
    }
}
