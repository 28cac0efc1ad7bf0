#pragma once

namespace eng {
class TextureLibrary;
}

// The interface's pictures, drawn by code at start (the project ships no image files),
// under the names the menu and race screens give their images ("ui/button", "ui/popup",
// "ui/star_earned", ...): rounded panels and buttons, bars, stars, coins, a padlock, the
// backgrounds' gradients. Images with a name not made here draw in their colour alone.
void add_game_sprites(eng::TextureLibrary& textures);
