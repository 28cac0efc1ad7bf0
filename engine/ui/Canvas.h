#pragma once
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace eng {

// The root of an interface tree: its object's RectTransform children are laid out over
// the whole window. Layouts are written for `reference_resolution`; they are scaled by
// the largest factor at which the whole reference area still fits the window, so at
// 1280 x 720, on a wide phone-like window or a narrow one, every widget stays on screen
// and keeps its proportions; the spare width or height goes to what is anchored to the
// edges.
class Canvas final : public Component {
public:
    // The size the layout was written for, in reference pixels; default 1280 x 720.
    glm::vec2 reference_resolution{1280.0f, 720.0f};
    // Canvases draw in ascending order (higher on top); default 0.
    int sort_order = 0;

    // Window pixels per reference pixel for a window of `screen` pixels, before the
    // player's interface size (InterfaceScale) is applied.
    float scale_factor(glm::vec2 screen) const;
};

} // namespace eng
