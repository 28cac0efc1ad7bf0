#pragma once
#include "engine/core/Component.h"

#include <array>

namespace eng {

// A view into the scene from its object's transform, looking along its forward axis.
// Every enabled camera on an active object draws; higher `depth` draws later, on top.
class Camera final : public Component {
public:
    static constexpr int kLayerCount = 32;

    // Vertical field of view in degrees; default 60.
    float field_of_view = 60.0f;
    // Near and far clipping distances in metres; defaults 0.3 and 1000.
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    // Drawing order among cameras; default 0.
    float depth = 0.0f;
    // Per object layer, the distance beyond which objects of that layer are not drawn;
    // 0 means "use far_clip". Default all 0.
    std::array<float, kLayerCount> layer_cull_distances{};

    // The distance at which an object of `layer` stops being drawn.
    float cull_distance(int layer) const;
};

} // namespace eng
