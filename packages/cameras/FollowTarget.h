#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace pkg {

// The chase camera: a rig that follows behind `target` each frame after the updates. It
// keeps the road ahead in view, as a rider wants it:
//  - it sits `distance` behind and `height` above the target, behind the way the target
//    moves (its velocity; its heading when slow or rolling back), turning after it within
//    about 1 / `headingRate` seconds, so a turn never leaves the rider looking sideways;
//  - it looks a little ahead of the rider, more the faster they go;
//  - its horizon stays level whatever the bicycle's lean;
//  - it follows the target where it is drawn this frame (eng::drawn_pose), so the rider
//    holds still on screen between physics steps; only its height is eased, and never
//    more than `maxHeightLag` behind, so it follows a fall all the way down;
//  - it never ends inside a wall: a sphere of `wallMargin` is cast from the rider to the
//    wanted place and the camera comes in front of what it meets, at once, and eases back
//    out once the way is clear.
// Enabled flag = component enabled.
class FollowTarget : public eng::Component {
public:
    eng::Handle<eng::Transform> target;
    // Metres. Defaults 4.5 behind, 2.1 above.
    float distance = 4.5f;
    float height = 2.1f;
    // Where on the target to look, metres above its origin: above the rider's head, so the
    // rider sits low in the picture and the road ahead shows over them. Default 1.6.
    float lookHeight = 1.6f;
    // How far ahead of the target to look, seconds of its speed, and at most metres.
    // Defaults 0.12 s and 2.5 m.
    float lookAhead = 0.12f;
    float maxLookAhead = 2.5f;
    // Heading easing rate, 1/s: the camera's heading trails the target's by 1 / rate in a
    // steady turn. Default 8 (0.125 s).
    float headingRate = 8.0f;
    // The height's spring, 1/s (critically damped), and the most it may trail, metres.
    // Defaults 6 and 1.
    float heightRate = 6.0f;
    float maxHeightLag = 1.0f;
    // How quickly the rig moves back out to `distance` after a wall brought it in, 1/s.
    // Default 3.
    float positionRate = 3.0f;
    // Radius of the sphere cast from the rider, metres: the room kept from a wall, a
    // little more than the near clip so the lens never cuts into one. Default 0.4.
    float wallMargin = 0.4f;
    // Below this speed, m/s, the rig goes by the target's heading. Default 1.5.
    float headingBySpeedBelow = 1.5f;

    void late_update() override;
    // Puts the rig at its place at once (after a reset or a spawn).
    void SnapToTarget();

private:
    // The heading to follow: of the velocity, or of the target's nose when slow.
    float wanted_heading(const eng::Transform& followed, glm::vec3 nose) const;
    // How far out along the way to the wanted place the rig may go, 0..1 (walls).
    float clear_reach(const eng::Transform& followed, glm::vec3 from, glm::vec3 to) const;

    bool placed_ = false;
    float heading_ = 0.0f; // radians about the vertical (0 = +z), eased
    float height_ = 0.0f;  // the eased height of the followed point, metres
    float climb_ = 0.0f;   // its rate, m/s
    float reach_ = 1.0f;   // the eased share of the way out, after walls
    glm::vec3 last_seen_{0.0f};
};

} // namespace pkg
