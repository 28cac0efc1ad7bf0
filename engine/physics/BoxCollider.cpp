/*
 * Builds a Bullet box from size and scale, asking for a rebuild when the size changes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace eng {

void BoxCollider::set_size(glm::vec3 size) {
    if (size != size_) {
        size_ = size;
        rebuild_later();
    }
}

std::unique_ptr<btCollisionShape> BoxCollider::make_shape(glm::vec3 scale) const {
    // Bullet takes half extents: size 2 at scale 3 gives 3. abs keeps negative sizes valid.
    return std::make_unique<btBoxShape>(bt::to_bt(glm::abs(size_ * scale) * 0.5f));
}

} // namespace eng
