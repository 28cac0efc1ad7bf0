#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace pkg {

// Turns its object to look at `target`, smoothly, each frame after the updates, while
// enabled (enabled flag = component enabled). It does not move the object.
class SmoothLookAt : public eng::Component {
public:
    eng::Handle<eng::Transform> target;
    // Easing rate, 1/s; 0 or `smooth` false looks straight at the target. Default 6.
    float damping = 6.0f;
    bool smooth = true;

    void late_update() override;
};

} // namespace pkg
