#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace pkg {

// A camera rig that follows behind `target`: each frame after the updates it eases towards
// a place `distance` behind and `height` above the target along the target's heading and
// looks at it. It does not pass through walls: when the way from the target to that place
// is blocked it comes in front of the blocking surface. Enabled flag = component enabled.
class FollowTarget : public eng::Component {
public:
    eng::Handle<eng::Transform> target;
    // Metres. Defaults 4.5 behind, 1.8 above.
    float distance = 4.5f;
    float height = 1.8f;
    // Where on the target to look, metres above its origin. Default 1.
    float lookHeight = 1.0f;
    // Easing rates, 1/s: position and heading. Defaults 6 and 4.
    float positionRate = 6.0f;
    float headingRate = 4.0f;
    // Metres kept from a wall between the target and the camera. Default 0.3.
    float wallMargin = 0.3f;

    void late_update() override;
    // Puts the rig at its place at once (after a reset or a spawn).
    void SnapToTarget();

private:
    bool placed_ = false;
    float heading_ = 0.0f; // radians, eased
};

} // namespace pkg
