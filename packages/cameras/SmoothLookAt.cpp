#include "packages/cameras/SmoothLookAt.h"

#include "engine/core/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace pkg {

void SmoothLookAt::late_update() {
    const eng::Transform* looked = target.get();
    if (!looked) {
        return;
    }
    eng::Transform& own = transform();
    const glm::vec3 to = looked->position() - own.position();
    if (glm::length(to) < 1e-4f) {
        return;
    }
    const glm::quat before = own.rotation();
    own.look_at(looked->position());
    if (!smooth || damping <= 0.0f) {
        return;
    }
    const float blend = 1.0f - std::exp(-damping * time().delta_time());
    own.set_rotation(glm::slerp(before, own.rotation(), blend));
}

} // namespace pkg
