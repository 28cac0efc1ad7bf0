#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace pkg {

// A camera circling `target` (a garage's display vehicle): each frame after the updates it
// sits on a sphere of radius `distance` about the target at the current yaw and pitch and
// looks at the target. A drag turns it (Orbit), a pinch zooms it (Zoom); left alone it
// turns slowly by `autoRotateSpeed`. Enabled flag = component enabled.
class OrbitCamera : public eng::Component {
public:
    eng::Handle<eng::Transform> target;
    // Metres. Defaults: 5, between 2 and 10.
    float distance = 5.0f;
    float minDistance = 2.0f;
    float maxDistance = 10.0f;
    // Degrees per unit of drag, horizontally and vertically. Defaults 120 and 80.
    float xSpeed = 120.0f;
    float ySpeed = 80.0f;
    // Pitch limits, degrees. Defaults -10 and 60.
    float yMinLimit = -10.0f;
    float yMaxLimit = 60.0f;
    // Metres per unit of pinch. Default 4.
    float zoomSpeed = 4.0f;
    // Degrees per second while not dragged. Default 10.
    float autoRotateSpeed = 10.0f;
    // Current angles, degrees.
    float yaw = 0.0f;
    float pitch = 15.0f;

    // A drag of (dx, dy) screen fractions; it stops the auto-rotation for this frame.
    void Orbit(float dx, float dy);
    // A pinch: positive comes closer.
    void Zoom(float amount);

    void late_update() override;

private:
    bool dragged_ = false;
};

} // namespace pkg
