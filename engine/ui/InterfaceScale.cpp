#include "engine/ui/InterfaceScale.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace eng {

void InterfaceScale::set_scale(float scale) {
    scale_ = std::isfinite(scale) ? std::clamp(scale, MinScale, MaxScale) : 1.0f;
}

void InterfaceScale::set_least_area(glm::vec2 area) {
    if (area.x > 0.0f && area.y > 0.0f && std::isfinite(area.x) && std::isfinite(area.y)) {
        least_area_ = area;
    }
}

float InterfaceScale::apply(float fit, glm::vec2 screen) const {
    if (scale_ <= 1.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return fit * scale_;
    }
    // The largest factor at which the least area still covers the window, but never less
    // than the fit: a least area above the reference one grows nothing rather than shrink.
    const float room = std::min(screen.x / least_area_.x, screen.y / least_area_.y);
    return std::min(fit * scale_, std::max(fit, room));
}

float InterfaceScale::in_world(const World& world, float fit, glm::vec2 screen) {
    const InterfaceScale* own = world.system<InterfaceScale>();
    return own ? own->apply(fit, screen) : fit;
}

} // namespace eng
