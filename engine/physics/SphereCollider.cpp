/*
 * Builds Bullet's sphere from the radius times the largest scale axis: radius 0.5 under scale (1,
 * 3, 2) gives 1.5, and negative results become 0.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace eng {

void SphereCollider::set_radius(float radius) {
    if (radius != radius_) {
        radius_ = radius;
        rebuild_later();
    }
}

std::unique_ptr<btCollisionShape> SphereCollider::make_shape(glm::vec3 scale) const {
    const float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(radius_ * s, 0.0f));
}

} // namespace eng
