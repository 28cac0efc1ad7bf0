/*
 * Finds the ground under a vehicle by ray: one ray, a pair, or on request for Bullet's raycast
 * vehicle. All three paths gather hits in a GroundRayCallback, so they share one rule for what
 * counts as ground. The single and paired forms turn the finished callback into a GroundHit
 * through hit_of, while castRay fills Bullet's own result struct. The pair replaces two walks of
 * the broadphase with one box query.
 */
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
        // With a null ignore_ the first test leaves nothing out, as no object's address is null.
        return &object != ignore_ && object.hasContactResponse();
    }
    bool accepts(const btCollisionObject&, int) const override { return true; }

    const btCollisionObject* ignore_;
};

// Every object whose bounds meet the box around both rays, tested against each ray as
// btCollisionWorld::rayTest tests the objects along one.
class RayPairQuery final : public btBroadphaseAabbCallback {
public:
    explicit RayPairQuery(std::array<GroundRayCallback*, 2> rays) : rays_(rays) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        for (GroundRayCallback* ray : rays_) {
            // Bullet's own ray test hands the proxy over as mutable too; nothing changes it.
            if (ray->needsCollision(const_cast<btBroadphaseProxy*>(proxy))) {
                // A ray has no orientation, so identity rotations with its end points as origins
                // describe it fully.
                const btTransform from(btMatrix3x3::getIdentity(), ray->m_rayFromWorld);
                const btTransform to(btMatrix3x3::getIdentity(), ray->m_rayToWorld);
                btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(),
                                                object->getWorldTransform(), *ray);
            }
        }
        return true;
    }

private:
    std::array<GroundRayCallback*, 2> rays_;
};

std::optional<GroundHit> hit_of(const GroundRayCallback& callback) {
    // A miss leaves no normal to normalize and no object to look up, so it must return first.
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    GroundHit hit;
    hit.point = callback.m_hitPointWorld;
    hit.normal = callback.m_hitNormalWorld.normalized();
    // The fraction runs 0 to 1 along the ray: 0.25 on a 2 m ray gives 0.5 m.
    hit.distance = static_cast<float>(callback.m_closestHitFraction *
                                      (callback.m_rayToWorld - callback.m_rayFromWorld).length());
    hit.object = callback.m_collisionObject;
    hit.collider = eng::PhysicsWorld::collider_of(callback.m_collisionObject, callback.hit_child());
    return hit;
}

} // namespace

std::optional<GroundHit> cast_ground_ray(const btCollisionWorld& world, const btVector3& from,
                                         const btVector3& to, const btCollisionObject* ignore) {
    GroundRayCallback callback(from, to, ignore);
    world.rayTest(from, to, callback);
    return hit_of(callback);
}

std::array<std::optional<GroundHit>, 2> cast_ground_rays(btCollisionWorld& world,
                                                         const std::array<btVector3, 2>& from,
                                                         const std::array<btVector3, 2>& to,
                                                         const btCollisionObject* ignore) {
    GroundRayCallback first(from[0], to[0], ignore);
    GroundRayCallback second(from[1], to[1], ignore);
    // Grows a box over all four end points. A straight ray stays inside the box of its ends, so no
    // object either ray could hit is missed; objects merely between the rays cost an extra test
    // and add no hit.
    btVector3 low = from[0];
    btVector3 high = from[0];
    for (const btVector3& p : {from[1], to[0], to[1]}) {
        low.setMin(p);
        high.setMax(p);
    }
    RayPairQuery query({&first, &second});
    // The query runs to completion here, so both callbacks are final when hit_of reads them.
    // aabbTest is not a const member, hence the mutable world.
    world.getBroadphase()->aabbTest(low, high, query);
    return {hit_of(first), hit_of(second)};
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
    // Bullet wants the share of the ray here, not metres as in GroundHit::distance.
    result.m_distFraction = callback.m_closestHitFraction;
    // The vehicle only tests the answer for null: anything hit will do.
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

} // namespace pkg
