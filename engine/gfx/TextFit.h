#pragma once
#include "engine/gfx/FontAtlas.h"
#include "engine/ui/UiLayout.h"

#include <string_view>
#include <vector>

namespace eng {

// Where a text goes in its rectangle: centred (or at the left edge), its lines split at
// '\n', as large as fits up to `max_px` a line (85% of the rectangle's height, 95% of its
// width). What the interface draws, and what a check of the layout measures.
struct TextFit {
    std::vector<std::string_view> lines;
    float scale = 0.0f;          // window pixels per pixel of the font's bake; 0: nothing to draw
    float first_baseline = 0.0f; // window pixels, origin bottom-left
    float line_height = 0.0f;    // window pixels between baselines
    ScreenRect box;    // what the lines take, from the first's ascent to the last's descent
    bool left = false; // each line starts at box.min.x rather than centring in the box

    static TextFit place(const FontAtlas& font, ScreenRect rect, std::string_view utf8,
                         float max_px, bool left = false);
    // A label of the interface (a Text on a widget laid out at `entry`): up to 40 reference
    // pixels a line.
    static TextFit label(const FontAtlas& font, const UiLayout::Entry& entry, std::string_view utf8,
                         bool left = false);
};

} // namespace eng
