#include "packages/carcontrol/GroundProbe.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ExactRayCallback.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace pkg {

namespace {

// The nearest solid hit, skipping triggers and the vehicle's own body; level floors are
// boxes hundreds of metres long, hit exactly (see eng::ExactRayCallback).
class GroundRayCallback final : public eng::ExactRayCallback {
public:
    GroundRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : ExactRayCallback(from, to), ignore_(ignore) {}

private:
    bool considers(const btCollisionObject& object) const override {
        return &object != ignore_ && object.hasContactResponse();
    }
    bool accepts(const btCollisionObject&, int) const override { return true; }

    const btCollisionObject* ignore_;
};

} // namespace

std::optional<GroundHit> cast_ground_ray(const btCollisionWorld& world, const btVector3& from,
                                         const btVector3& to, const btCollisionObject* ignore) {
    GroundRayCallback callback(from, to, ignore);
    world.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    GroundHit hit;
    hit.point = callback.m_hitPointWorld;
    hit.normal = callback.m_hitNormalWorld.normalized();
    hit.distance = static_cast<float>(callback.m_closestHitFraction * (to - from).length());
    hit.object = callback.m_collisionObject;
    hit.collider = eng::PhysicsWorld::collider_of(callback.m_collisionObject, callback.hit_child());
    return hit;
}

void* GroundRaycaster::castRay(const btVector3& from, const btVector3& to,
                               btVehicleRaycasterResult& result) {
    GroundRayCallback callback(from, to, chassis_);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return nullptr;
    }
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    // The vehicle only tests the answer for null: anything hit will do.
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

} // namespace pkg
