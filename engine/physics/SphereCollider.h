#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A ball around the collider's centre.
class SphereCollider : public Collider {
public:
    // Metres, before the object's scale (the largest axis of the scale applies). Default 0.5.
    float radius() const { return radius_; }
    void set_radius(float radius);

protected:
    std::unique_ptr<btCollisionShape> make_shape(glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

} // namespace eng
