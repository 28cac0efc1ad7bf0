/*
 * Picks a layer's cull distance, using far_clip for layers out of range or without a positive
 * distance.
 */
#include "engine/render/Camera.h"

namespace eng {

float Camera::cull_distance(int layer) const {
    if (layer < 0 || layer >= kLayerCount) {
        return far_clip;
    }
    const float distance = layer_cull_distances[static_cast<std::size_t>(layer)];
    return distance > 0.0f ? distance : far_clip;
}

} // namespace eng
