#pragma once
#include "engine/core/Handle.h"

#include <glm/glm.hpp>

namespace eng {

class Collider;

// What PhysicsWorld::raycast found: the nearest collider along the ray.
struct RaycastHit {
    glm::vec3 point{0.0f};  // world position of the hit
    glm::vec3 normal{0.0f}; // unit surface normal at the hit, facing the ray's origin
    float distance = 0.0f;  // metres from the ray's origin to `point`
    Handle<Collider> collider;
};

} // namespace eng
