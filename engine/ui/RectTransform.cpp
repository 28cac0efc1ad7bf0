/*
 * Fills all four layout fields from simpler inputs.
 */
#include "engine/ui/RectTransform.h"

namespace eng {

void RectTransform::stretch(glm::vec2 inset_min, glm::vec2 inset_max) {
    anchor_min = glm::vec2(0.0f);
    anchor_max = glm::vec2(1.0f);
    offset_min = inset_min;
    // Negated so that a positive inset moves the top-right corner inwards: 10 becomes an offset of
    // -10.
    offset_max = -inset_max;
}

void RectTransform::place(glm::vec2 anchor, glm::vec2 centre_offset, glm::vec2 size) {
    anchor_min = anchor_max = anchor;
    offset_min = centre_offset - size * 0.5f;
    offset_max = centre_offset + size * 0.5f;
}

} // namespace eng
