#pragma once
#include "engine/core/Component.h"

#include <glm/vec4.hpp>
#include <string>

namespace eng {

// A text label. Shown while its component is enabled and its object active; a later
// drawing layer reads these fields.
class Text final : public Component {
public:
    // What the label shows; default empty.
    std::string text;
    // RGBA, each 0..1; default opaque white.
    glm::vec4 color{1.0f};
    // Lines start at the box's left edge instead of centring in it (a column of captions
    // over bars); default false.
    bool align_left = false;
};

} // namespace eng
