#include "engine/physics/SphereCast.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace eng {
namespace {

// A solid part that is not the ignored body's. One body's compound may hold triggers
// beside its solid parts, so the test is per child, not per object.
bool solid(const btCollisionObject* object, int child, const Rigidbody* ignore) {
    if (ignore != nullptr && PhysicsWorld::body_of(object) == ignore) {
        return false;
    }
    const Collider* collider = PhysicsWorld::collider_of(object, child);
    return collider != nullptr && !collider->is_trigger();
}

// A query meets what a moving solid body would meet: every object's mask lets those in.
template <class Callback> void as_query(Callback& callback) {
    callback.m_collisionFilterGroup = collision_groups::dynamic;
    callback.m_collisionFilterMask = collision_groups::all;
}

class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const Rigidbody* ignore)
        : ClosestConvexResultCallback(from, to), ignore_(ignore) {
        as_query(*this);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normal_in_world) override {
        // A compound's child index travels as the "triangle" of the local shape info.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        if (!solid(result.m_hitCollisionObject, child, ignore_)) {
            return m_closestHitFraction;
        }
        child_ = child;
        return ClosestConvexResultCallback::addSingleResult(result, normal_in_world);
    }
    int child() const { return child_; }

private:
    const Rigidbody* ignore_;
    int child_ = 0;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    explicit OverlapCallback(const Rigidbody* ignore) : ignore_(ignore) { as_query(*this); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* /*self*/,
                             int /*part0*/, int /*index0*/, const btCollisionObjectWrapper* other,
                             int /*part1*/, int index1) override {
        if (point.getDistance() < 0.0f &&
            solid(other->getCollisionObject(), index1 < 0 ? 0 : index1, ignore_)) {
            found = true;
        }
        return 0.0f;
    }
    bool found = false;

private:
    const Rigidbody* ignore_;
};

} // namespace

std::optional<RaycastHit> sphere_cast(const PhysicsWorld& physics, glm::vec3 from, glm::vec3 to,
                                      float radius, const Rigidbody* ignore) {
    const float length = glm::length(to - from);
    if (length < 1e-5f || radius <= 0.0f) {
        return std::nullopt;
    }
    const btSphereShape sphere(radius);
    btTransform start, end;
    start.setIdentity();
    end.setIdentity();
    start.setOrigin(bt::to_bt(from));
    end.setOrigin(bt::to_bt(to));
    SweepCallback callback(start.getOrigin(), end.getOrigin(), ignore);
    physics.bullet_world().convexSweepTest(&sphere, start, end, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.point = bt::to_glm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(bt::to_glm(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * length;
    hit.collider = PhysicsWorld::collider_of(callback.m_hitCollisionObject, callback.child());
    return hit;
}

bool sphere_overlaps(const PhysicsWorld& physics, glm::vec3 centre, float radius,
                     const Rigidbody* ignore) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform at;
    at.setIdentity();
    at.setOrigin(bt::to_bt(centre));
    probe.setWorldTransform(at);
    OverlapCallback callback(ignore);
    // contactTest is not const in Bullet, though it changes nothing of the world.
    const_cast<btDiscreteDynamicsWorld&>(physics.bullet_world()).contactTest(&probe, callback);
    return callback.found;
}

} // namespace eng
