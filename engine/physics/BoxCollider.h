#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A box around the collider's centre, aligned with the object's axes.
class BoxCollider : public Collider {
public:
    // Full edge lengths along the object's X, Y, Z, metres before its scale. Default (1, 1, 1).
    glm::vec3 size() const { return size_; }
    void set_size(glm::vec3 size);

protected:
    std::unique_ptr<btCollisionShape> make_shape(glm::vec3 scale) const override;

private:
    glm::vec3 size_{1.0f};
};

} // namespace eng
