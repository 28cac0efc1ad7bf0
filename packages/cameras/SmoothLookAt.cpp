#include "packages/cameras/SmoothLookAt.h"

#include "engine/core/Time.h"
#include "engine/physics/PoseInterpolator.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace pkg {

void SmoothLookAt::late_update() {
    const eng::Transform* looked = target.get();
    if (!looked) {
        return;
    }
    eng::Transform& own = transform();
    // Aim where the target is drawn this frame, not where its last physics step left it.
    const glm::vec3 aim = eng::drawn_pose(world(), *looked).position;
    const glm::vec3 to = aim - own.position();
    if (glm::length(to) < 1e-4f) {
        return;
    }
    const glm::quat before = own.rotation();
    own.look_at(aim);
    if (!smooth || damping <= 0.0f) {
        return;
    }
    const float blend = 1.0f - std::exp(-damping * time().delta_time());
    own.set_rotation(glm::slerp(before, own.rotation(), blend));
}

} // namespace pkg
