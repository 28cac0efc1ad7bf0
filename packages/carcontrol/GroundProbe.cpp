#include "packages/carcontrol/GroundProbe.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pkg {

namespace {

// Where the ray from..to enters a box (half extents `half`, pose `pose`), as a fraction of
// the ray, with the face's normal; false when it misses or starts inside.
bool ray_box(const btVector3& from, const btVector3& to, const btTransform& pose,
             const btVector3& half, btScalar& fraction, btVector3& normal) {
    const btTransform inverse = pose.inverse();
    const btVector3 a = inverse * from;
    const btVector3 d = inverse * to - a;
    btScalar enter = 0.0f;
    btScalar leave = 1.0f;
    int axis = -1;
    btScalar side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (a[i] < -half[i] || a[i] > half[i]) {
                return false;
            }
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i];
        btScalar t1 = (half[i] - a[i]) / d[i];
        btScalar face = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            face = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = face;
        }
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    if (axis < 0) {
        return false; // the ray starts inside: a wheel does not stand on what it is in
    }
    btVector3 local(0.0f, 0.0f, 0.0f);
    local[axis] = side;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

// The nearest solid hit, skipping triggers and the vehicle's own body. Boxes are hit
// exactly: Bullet's general ray test against a convex shape is only as precise as the
// shape is small, and level floors are boxes hundreds of metres long, which put its hit
// centimetres off (more than a suspension's worth). Other shapes go to Bullet.
class GroundRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    GroundRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : ClosestRayResultCallback(from, to), ignore_(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == ignore_ || !object->hasContactResponse()) {
            return false;
        }
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            exact_box(object, static_cast<const btBoxShape&>(*shape), object->getWorldTransform(),
                      -1);
            return false;
        }
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& compound = static_cast<const btCompoundShape&>(*shape);
            bool others = false;
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound.getChildShape(i);
                if (child->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                    exact_box(object, static_cast<const btBoxShape&>(*child),
                              object->getWorldTransform() * compound.getChildTransform(i), i);
                } else {
                    others = true;
                }
            }
            return others;
        }
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normal_in_world_space) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        if (is_exact_box(result.m_collisionObject, child)) {
            return m_closestHitFraction; // already hit exactly
        }
        child_ = child;
        return ClosestRayResultCallback::addSingleResult(result, normal_in_world_space);
    }

    int child() const { return child_; }

private:
    bool is_exact_box(const btCollisionObject* object, int child) const {
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE && child >= 0) {
            shape = static_cast<const btCompoundShape*>(shape)->getChildShape(child);
        }
        return shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
    }

    void exact_box(const btCollisionObject* object, const btBoxShape& box, const btTransform& pose,
                   int child) const {
        btScalar fraction = 1.0f;
        btVector3 normal;
        if (!ray_box(m_rayFromWorld, m_rayToWorld, pose, box.getHalfExtentsWithMargin(), fraction,
                     normal) ||
            fraction >= m_closestHitFraction) {
            return;
        }
        auto* self = const_cast<GroundRayCallback*>(this);
        self->m_closestHitFraction = fraction;
        self->m_collisionObject = object;
        self->m_hitNormalWorld = normal;
        self->m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, fraction);
        self->child_ = child;
    }

    const btCollisionObject* ignore_;
    mutable int child_ = -1;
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
    hit.collider = eng::PhysicsWorld::collider_of(callback.m_collisionObject, callback.child());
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
