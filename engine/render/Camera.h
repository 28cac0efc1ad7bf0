#pragma once
#include "engine/core/Component.h"

#include <array>

namespace eng {

// A view into the scene from its object's transform, looking along its forward axis.
// The screen shows the enabled camera of the highest `depth` (see ViewBlend): a shot
// (a ramp's, the story's) takes over by being switched on above the chase camera.
class Camera final : public Component {
public:
    static constexpr int kLayerCount = 32;

    // Vertical field of view in degrees; default 60.
    float field_of_view = 60.0f;
    // Near and far clipping distances in metres; defaults 0.3 and 1000.
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    // Which enabled camera the screen shows: the highest; default 0.
    float depth = 0.0f;
    // Seconds the view takes to travel to this camera when it takes the screen, and back
    // from it when it gives the screen up; 0 cuts. Default 0.
    float blend_seconds = 0.0f;
    // Per object layer, the distance beyond which objects of that layer are not drawn;
    // 0 means "use far_clip". Default all 0.
    std::array<float, kLayerCount> layer_cull_distances{};

    // The distance at which an object of `layer` stops being drawn.
    float cull_distance(int layer) const;
};

} // namespace eng
