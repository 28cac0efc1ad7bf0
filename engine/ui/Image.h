#pragma once
#include "engine/core/Component.h"

#include <glm/vec4.hpp>
#include <string>

namespace eng {

// A picture, optionally shown in part (a health or loading bar). Shown while its
// component is enabled and its object active; a later drawing layer reads these fields.
class Image final : public Component {
public:
    // Name of the picture; default empty (a plain rectangle of `color`).
    std::string sprite;
    // RGBA tint, each 0..1; default opaque white.
    glm::vec4 color{1.0f};
    // Whether a tap on it stops here (a panel over the widgets below) or falls through to
    // them (a fading curtain, a decoration); default true.
    bool catches_taps = true;

    // Part of the picture shown, 0 (nothing) .. 1 (all); default 1.
    float fill_amount() const { return fill_amount_; }
    // Values outside 0..1 are clamped; NaN counts as 0.
    void set_fill_amount(float amount);

private:
    float fill_amount_ = 1.0f;
};

} // namespace eng
