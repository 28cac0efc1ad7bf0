#pragma once
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <optional>

namespace eng {

class PhysicsWorld;
class Rigidbody;

// Sweeps a sphere of `radius` metres from `from` to `to` and reports the first solid
// collider it would touch (triggers never), skipping the colliders of `ignore` (a camera's
// own rider). `distance` is how far the sphere's centre may go before touching, so the
// centre at from + direction * distance is clear of what was hit. A sphere that starts
// inside something is not stopped by it.
std::optional<RaycastHit> sphere_cast(const PhysicsWorld& physics, glm::vec3 from, glm::vec3 to,
                                      float radius, const Rigidbody* ignore = nullptr);

// Whether a sphere at `centre` overlaps a solid collider (triggers and `ignore` aside).
bool sphere_overlaps(const PhysicsWorld& physics, glm::vec3 centre, float radius,
                     const Rigidbody* ignore = nullptr);

} // namespace eng
