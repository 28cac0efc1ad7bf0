/*
 * Eases the rig towards a point behind and above the target's drawn pose, then aims it exactly, so
 * position lags but aim does not.
 */
#include "packages/carcontrol/CarCameraRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace pkg {

void CarCameraRig::start() {
    if (!camera) {
        camera = game_object().get_component_in_children<eng::Camera>(true);
    }
}

void CarCameraRig::late_update() {
    const eng::Transform* followed = target.get();
    if (!followed) {
        return;
    }
    const eng::DrawnPose drawn = eng::drawn_pose(world(), *followed);
    glm::vec3 back = -drawn.forward();
    back.y = 0.0f;
    // A target facing straight up or down leaves nothing to normalize.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 wanted = drawn.position + back * distance + glm::vec3(0, height, 0);
    // Frame-rate independent easing: rate 5 over 0.02 s closes about 9.5% of the gap.
    const float blend = 1.0f - std::exp(-followRate * time().delta_time());
    eng::Transform& own = transform();
    own.set_position(own.position() + (wanted - own.position()) * blend);
    own.look_at(drawn.position);
}

} // namespace pkg
