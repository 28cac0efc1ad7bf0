#pragma once
#include "engine/core/Component.h"

// Gives the camera on its object shorter drawing distances for three object layers, once,
// when first started: layer 14 to 120 units, 16 to 80 and 21 to 60. Every other layer
// keeps the camera's far clipping plane.
class LayerCullingScript : public eng::Component {
public:
    void start() override;
};
