#pragma once
#include "app/SpritePaint.h"

#include <string_view>

namespace eng {
class FontAtlas;
}

// The pictures of the promoted games, one poster each: the game's scene with its title
// across the bottom. `kind` picks the scene: 1 a night ride over the rooftops, 2 jumps by
// the harbour, 3 a day of trials in the city.
namespace posters {

constexpr int kSize = 256; // pixels across a poster

sprite::Paint poster(int kind, std::string_view title, const eng::FontAtlas& font);

} // namespace posters
