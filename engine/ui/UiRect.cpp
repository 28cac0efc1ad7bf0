/*
 * Turns anchors, offsets and fitted sizes into pixel rectangles. The setters return the object so
 * that calls can be chained. screen_rect climbs the transform parents, then runs resolve_in down
 * that chain, from the whole screen to this object. Nothing is cached, so a changed field counts
 * from the next call.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace eng {

// All four edges count as inside, so two rectangles that touch both contain a point on their
// shared edge.
bool UiRect::Rect::contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
}

UiRect& UiRect::anchors(glm::vec2 min, glm::vec2 max) {
    anchor_min = min;
    anchor_max = max;
    return *this;
}

UiRect& UiRect::offsets(glm::vec2 min, glm::vec2 max) {
    offset_min = min;
    offset_max = max;
    return *this;
}

UiRect& UiRect::centred(glm::vec2 point, glm::vec2 size) {
    anchors(point, point);
    return offsets(-size * 0.5f, size * 0.5f);
}

UiRect::Rect UiRect::resolve_in(const Rect& parent) const {
    const glm::vec2 size = parent.size();
    if (fitted_size.x > 0.0f && fitted_size.y > 0.0f) {
        const Rect box{parent.min + anchor_min * size, parent.min + anchor_max * size};
        const glm::vec2 centre = (box.min + box.max) * 0.5f;
        const glm::vec2 half = fitted_size * 0.5f * fit_in(box.size());
        return {centre - half, centre + half};
    }
    return {parent.min + anchor_min * size + offset_min,
            parent.min + anchor_max * size + offset_max};
}

float UiRect::fit_in(glm::vec2 anchor_box, glm::vec2 grow) const {
    const glm::vec2 want = fitted_size * grow;
    if (want.x <= 0.0f || want.y <= 0.0f) {
        return 1.0f;
    }
    // The tighter axis decides: a fitted size of 400 x 300 in a 200 x 300 box gives min(0.5, 1) =
    // 0.5. The upper clamp keeps a roomy box from enlarging it.
    return std::clamp(std::min(anchor_box.x / want.x, anchor_box.y / want.y), 0.0f, 1.0f);
}

UiRect::Rect UiRect::screen_rect(glm::vec2 screen_size) const {
    // Outermost first: each rectangle is placed inside the one resolved before it.
    std::vector<const UiRect*> chain{this};
    for (const Transform* parent = transform().parent(); parent != nullptr;
         parent = parent->parent()) {
        if (const auto* rect = parent->game_object().get_component<UiRect>()) {
            chain.push_back(rect);
        }
    }
    Rect rect{{0.0f, 0.0f}, screen_size};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        rect = (*it)->resolve_in(rect);
    }
    return rect;
}

} // namespace eng
