#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A cylinder with half-sphere ends around the collider's centre.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    // Metres, before the object's scale (the larger of the two cross axes applies).
    // Default 0.5.
    float radius() const { return radius_; }
    void set_radius(float radius);
    // End to end, caps included, metres before the object's scale; a height below twice
    // the radius makes a sphere. Default 2.
    float height() const { return height_; }
    void set_height(float height);
    // The object axis the capsule lies along. Default Y.
    Axis direction() const { return direction_; }
    void set_direction(Axis axis);

protected:
    std::unique_ptr<btCollisionShape> make_shape(glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

} // namespace eng
