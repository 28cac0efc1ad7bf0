#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class FontAtlas;
class TextureLibrary;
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
std::vector<GameSprite> game_sprites(const eng::FontAtlas& font);

void add_game_sprites(eng::TextureLibrary& textures, const eng::FontAtlas& font);
