/*
 * Fits the reference area to a window by its tighter axis: 1280 x 720 in 1920 x 720 gives min(1.5,
 * 1) = 1.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace eng {

float Canvas::scale_factor(glm::vec2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference_resolution.x <= 0.0f ||
        reference_resolution.y <= 0.0f) {
        return 1.0f;
    }
    return std::min(screen.x / reference_resolution.x, screen.y / reference_resolution.y);
}

} // namespace eng
