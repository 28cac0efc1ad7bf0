#pragma once
#include "engine/core/Component.h"

// The rider's own view, the front camera of the camera switch: each frame after the updates
// it sits at the ridden bicycle's eye point and looks along its heading, tipped down a
// little; it leaves out the bicycle's lean so the horizon stays level.
class RiderViewCamera : public eng::Component {
public:
    // The eye above the bicycle's origin and ahead of it, metres. Defaults 1.25 and 0.2.
    float eyeHeight = 1.25f;
    float eyeForward = 0.2f;
    // Downward tilt of the view, degrees. Default 8.
    float pitchDown = 8.0f;

    void late_update() override;
};
