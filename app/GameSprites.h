#pragma once
#include "engine/gfx/Picture.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class FontAtlas;
class TextureLibrary;
class WorkerPool;
} // namespace eng

// The interface's pictures, drawn by code at start (the project ships no image files),
// under the names the menu and race screens give their images ("ui/button", "ui/popup",
// "ui/star_earned", "ui/icon_pause", "promo/1", ...): rounded panels and buttons, bars,
// stars, coins, a padlock, the backgrounds' gradients, the buttons' icons and the promoted
// games' posters (their titles in `font`). Images with a name not made here draw in their
// colour alone.
struct GameSprite {
    std::string name;
    int size = 0; // pixels across and down
    std::vector<std::uint8_t> rgba;
    float frame = 0.0f; // see eng::TextureLibrary::set_frame
};

// How one sprite is made: `paint` gives its RGBA8 pixels (size x size) and may run on any
// thread. `font` is asked for the interface's font when a picture needs it (a poster's
// title), from the painting thread; it may wait for the font to be baked.
struct SpriteRecipe {
    std::string name;
    int size = 0;
    float frame = 0.0f;
    std::function<std::vector<std::uint8_t>()> paint;
};
using FontSource = std::function<const eng::FontAtlas&()>;
std::vector<SpriteRecipe> game_sprite_recipes(const FontSource& font);

// Every sprite painted here, one after another.
std::vector<GameSprite> game_sprites(const eng::FontAtlas& font);
void add_game_sprites(eng::TextureLibrary& textures, const eng::FontAtlas& font);

// At start: every sprite (and the city's facade texture, as add_game_sprites adds it)
// painted on `pool` while the window and the renderer come up, then
// handed to the textures as it is being painted (TextureLibrary::add_later): each is drawn
// from the frame it is finished, and a frame that needs one sooner waits for it, so every
// run draws the same pixels.
using SharedFont = std::shared_future<std::shared_ptr<const eng::FontAtlas>>;
struct LaterSprite {
    std::string name;
    float frame = 0.0f;
    std::shared_future<eng::Picture> picture;
};
std::vector<LaterSprite> paint_game_sprites(eng::WorkerPool& pool, SharedFont font);
void add_game_sprites(eng::TextureLibrary& textures, std::vector<LaterSprite> sprites);
