#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace eng {
class Camera;
}

namespace pkg {

// The car package's chase camera rig: each frame after the updates it moves its object
// behind and above `target` and turns it to look at the target. Its camera (on this object
// or a child) is what a race disables to stop the view following, e.g. at the finish.
class CarCameraRig : public eng::Component {
public:
    // What to follow; the spawned vehicle's root.
    eng::Handle<eng::Transform> target;
    // The drawing camera; found on this object or its children when first started if unset.
    eng::Handle<eng::Camera> camera;
    // Metres behind and above the target. Defaults 6 and 2.5.
    float distance = 6.0f;
    float height = 2.5f;
    // How quickly the rig closes on its place, 1/s. Default 5.
    float followRate = 5.0f;

    void start() override;
    void late_update() override;
};

} // namespace pkg
