#pragma once
#include "engine/core/Handle.h"

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <LinearMath/btVector3.h>

#include <array>
#include <optional>

class btCollisionObject;
class btCollisionWorld;

namespace eng {
class Collider;
}

namespace pkg {

// What a wheel's suspension ray found under it.
struct GroundHit {
    btVector3 point;
    btVector3 normal; // unit, facing the ray's origin
    float distance = 0.0f;
    const btCollisionObject* object = nullptr;
    eng::Handle<eng::Collider> collider;
};

// The nearest solid surface along from..to, skipping `ignore` (the vehicle's own body) and
// every trigger: a wheel rolls through checkpoints and brake zones, it does not stand on them.
std::optional<GroundHit> cast_ground_ray(const btCollisionWorld& world, const btVector3& from,
                                         const btVector3& to, const btCollisionObject* ignore);

// Two such rays at once (a bicycle's two wheels), with one broadphase query for both: the
// answers are those of two cast_ground_ray calls.
std::array<std::optional<GroundHit>, 2> cast_ground_rays(btCollisionWorld& world,
                                                         const std::array<btVector3, 2>& from,
                                                         const std::array<btVector3, 2>& to,
                                                         const btCollisionObject* ignore);

// The same rule for Bullet's raycast vehicle, whose stock raycaster stops at triggers.
class GroundRaycaster final : public btVehicleRaycaster {
public:
    GroundRaycaster(const btCollisionWorld& world, const btCollisionObject* chassis)
        : world_(&world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

private:
    const btCollisionWorld* world_;
    const btCollisionObject* chassis_;
};

} // namespace pkg
