/*
 * Builds a Bullet capsule along the chosen axis from radius, full height and scale. Each setter
 * requests a rebuild only on a real change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace eng {

void CapsuleCollider::set_radius(float radius) {
    if (radius != radius_) {
        radius_ = radius;
        rebuild_later();
    }
}

void CapsuleCollider::set_height(float height) {
    if (height != height_) {
        height_ = height;
        rebuild_later();
    }
}

void CapsuleCollider::set_direction(Axis axis) {
    if (axis != direction_) {
        direction_ = axis;
        rebuild_later();
    }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::make_shape(glm::vec3 scale) const {
    const int along = static_cast<int>(direction_);
    // The modulo picks the other two axes: for Z (2) they are 0 and 1.
    const float cross = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    // Clamped first, because the straight length is derived from it: radius 0.5 and height 2 at
    // scale 1 leave 1.
    const float radius = std::max(radius_ * cross, 0.0f);
    // Bullet measures the straight part only, between the two cap centres.
    const float straight = std::max(height_ * scale[along] - 2.0f * radius, 0.0f);
    switch (direction_) {
    case Axis::X:
        return std::make_unique<btCapsuleShapeX>(radius, straight);
    case Axis::Z:
        return std::make_unique<btCapsuleShapeZ>(radius, straight);
    case Axis::Y:
        break;
    }
    // Bullet's plain capsule lies along Y.
    return std::make_unique<btCapsuleShape>(radius, straight);
}

} // namespace eng
