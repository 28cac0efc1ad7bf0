#pragma once
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace eng {

class GameObject;

// Where a widget sits on screen, as anchors in its parent's rectangle plus pixel offsets,
// so one layout serves every window size. The parent is the nearest parent object that has
// a UiRect; without one it is the whole screen. Screen coordinates start at the top left,
// x to the right and y down, in pixels.
//
//   anchor_min / anchor_max  corners of the anchor box, as fractions of the parent
//                            (0,0 top left .. 1,1 bottom right); default the whole parent
//   offset_min / offset_max  pixels added to the anchor box's top-left and bottom-right
//                            corners; default 0 (the rectangle is the anchor box)
//
// So a full-screen panel keeps the defaults, a 200 x 80 button centred in its parent has
// both anchors at (0.5, 0.5) and offsets (-100, -40) and (100, 40), and a label stretched
// along the top edge has anchors (0, 0) and (1, 0) with offsets (10, 10) and (-10, 50).
class UiRect final : public Component {
public:
    struct Rect {
        glm::vec2 min{0.0f}; // top-left corner
        glm::vec2 max{0.0f}; // bottom-right corner
        glm::vec2 size() const { return max - min; }
        bool contains(glm::vec2 point) const;
    };

    glm::vec2 anchor_min{0.0f, 0.0f};
    glm::vec2 anchor_max{1.0f, 1.0f};
    glm::vec2 offset_min{0.0f, 0.0f};
    glm::vec2 offset_max{0.0f, 0.0f};
    // A box of its own size: when both are above 0, the rectangle is this many pixels,
    // centred in the anchor box (offsets unused), and where the box is smaller it shrinks
    // until it fits, its children with it: a popup's window, or a grid of tiles in a column
    // of the page, when the interface is drawn large on a small window. Default 0 (none).
    glm::vec2 fitted_size{0.0f, 0.0f};

    // Places the rectangle: anchors, then offsets.
    UiRect& anchors(glm::vec2 min, glm::vec2 max);
    UiRect& offsets(glm::vec2 min, glm::vec2 max);
    // Both anchors at `point` and a `size` pixel box centred on it.
    UiRect& centred(glm::vec2 point, glm::vec2 size);

    // The rectangle inside `parent`.
    Rect resolve_in(const Rect& parent) const;
    // How much a `fitted_size` box shrinks to fit `anchor_box` (1: it fits as it is, or has
    // no fitted size).
    float fit_in(glm::vec2 anchor_box, glm::vec2 grow = glm::vec2(1.0f)) const;
    // The rectangle on a screen of `screen_size` pixels, through every parent UiRect.
    Rect screen_rect(glm::vec2 screen_size) const;
};

} // namespace eng
