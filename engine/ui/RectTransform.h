#pragma once
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace eng {

// Where a widget sits on screen, relative to its parent's rectangle (or the canvas).
// Coordinates run from the bottom-left corner, x to the right and y up. Anchors are
// fractions of the parent's rectangle; offsets are added to the anchored corners in the
// canvas's reference pixels, so they scale with the window:
//
//   | anchor_min | anchor_max | offset_min | offset_max  | result                         |
//   |------------|------------|------------|-------------|--------------------------------|
//   | (0, 0)     | (1, 1)     | (0, 0)     | (0, 0)      | fills the parent               |
//   | (.5, .5)   | (.5, .5)   | (-100,-30) | (100, 30)   | 200 x 60, centred              |
//   | (1, 1)     | (1, 1)     | (-90, -90) | (-10, -10)  | 80 x 80, 10 in from top right |
//   | (0, 1)     | (1, 1)     | (0, -60)   | (0, 0)      | a 60 high bar along the top    |
class RectTransform final : public Component {
public:
    // Corners of the parent's rectangle the widget's corners hang from, 0..1 each;
    // default both (0.5, 0.5), the parent's centre.
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    // Reference pixels added to the anchored bottom-left and top-right corners; default
    // a 160 x 40 box around the anchor.
    glm::vec2 offset_min{-80.0f, -20.0f};
    glm::vec2 offset_max{80.0f, 20.0f};

    // Helpers for scene builders.
    void stretch(glm::vec2 inset_min = glm::vec2(0.0f), glm::vec2 inset_max = glm::vec2(0.0f));
    void place(glm::vec2 anchor, glm::vec2 centre_offset, glm::vec2 size);
};

} // namespace eng
