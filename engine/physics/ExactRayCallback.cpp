/*
 * Tests box shapes against the ray itself while Bullet walks the broadphase, and leaves other
 * shapes to Bullet's own narrow phase. needsCollision records box hits as a side effect, and its
 * result tells Bullet whether anything on the object is still to be tested; hits Bullet then finds
 * arrive in addSingleResult. Both paths compare against and shorten m_closestHitFraction, so the
 * nearest hit wins whichever path finds it, and hit_child_ is set along with the hit object.
 */
#include "engine/physics/ExactRayCallback.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// Where the ray from..to enters a box (half extents `half`, pose `pose`), as a fraction of
// the ray, with the face's normal; false when it misses or starts inside.
bool ray_box(const btVector3& from, const btVector3& to, const btTransform& pose,
             const btVector3& half, btScalar& fraction, btVector3& normal) {
    // In the box's own frame its faces are axis-aligned. The direction is not normalised, so each
    // t below stays a fraction of the whole ray.
    const btTransform inverse = pose.inverse();
    const btVector3 a = inverse * from;
    const btVector3 d = inverse * to - a;
    btScalar enter = 0.0f;
    btScalar leave = 1.0f;
    int axis = -1;
    btScalar side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, where dividing by d[i] could give infinity or NaN:
        // outside them is a miss, between them sets no limit.
        if (std::abs(d[i]) < 1e-9f) {
            if (a[i] < -half[i] || a[i] > half[i]) {
                return false;
            }
            continue;
        }
        // With half 1, a = 3 and d = -4, t0 is 1 and t1 is 0.5; the swap makes 0.5 the entry,
        // through the +1 face.
        btScalar t0 = (-half[i] - a[i]) / d[i];
        btScalar t1 = (half[i] - a[i]) / d[i];
        btScalar face = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            face = 1.0f;
        }
        // Strictly greater, so on an edge, where two axes tie, the lower axis gives the normal.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = face;
        }
        leave = std::min(leave, t1);
        // Since leave starts at 1, this also rejects a box beyond the ray's end.
        if (enter > leave) {
            return false;
        }
    }
    if (axis < 0) {
        return false; // starts inside, as Bullet's own test has it
    }
    btVector3 local(0.0f, 0.0f, 0.0f);
    local[axis] = side;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

const btBoxShape* as_box(const btCollisionShape* shape) {
    return shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape)
                                                        : nullptr;
}

} // namespace

bool ExactRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!considers(object)) {
        return false;
    }
    const btCollisionShape* shape = object.getCollisionShape();
    if (const btBoxShape* box = as_box(shape)) {
        if (accepts(object, -1)) {
            hit_box(object, *box, object.getWorldTransform(), -1);
        }
        return false;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    bool others = false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (const btBoxShape* box = as_box(compound.getChildShape(i))) {
            if (accepts(object, i)) {
                hit_box(object, *box, object.getWorldTransform() * compound.getChildTransform(i),
                        i);
            }
        } else {
            // Bullet will then test the whole compound, boxes included; addSingleResult drops
            // those repeats.
            others = true;
        }
    }
    return others; // Bullet tests the rest
}

btScalar ExactRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                           bool normal_in_world_space) {
    // For a compound, Bullet passes the child's index in m_triangleIndex.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    if (is_box(*result.m_collisionObject, child) || !accepts(*result.m_collisionObject, child)) {
        return m_closestHitFraction; // a box was already hit exactly; or not this one
    }
    hit_child_ = child;
    return ClosestRayResultCallback::addSingleResult(result, normal_in_world_space);
}

bool ExactRayCallback::is_box(const btCollisionObject& object, int child) const {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        // A compound's only child may come unnamed.
        const int index = child < 0 && compound.getNumChildShapes() == 1 ? 0 : child;
        if (index < 0 || index >= compound.getNumChildShapes()) {
            return false;
        }
        shape = compound.getChildShape(index);
    }
    return as_box(shape) != nullptr;
}

// Called from needsCollision, which Bullet declares const; the callback itself is not.
void ExactRayCallback::hit_box(const btCollisionObject& object, const btBoxShape& box,
                               const btTransform& pose, int child) const {
    btScalar fraction = 1.0f;
    btVector3 normal;
    // Bullet stores box extents shrunk by the collision margin, so the margin is added back to get
    // the true faces. On equal fractions the earlier hit stays.
    if (!ray_box(m_rayFromWorld, m_rayToWorld, pose, box.getHalfExtentsWithMargin(), fraction,
                 normal) ||
        fraction >= m_closestHitFraction) {
        return;
    }
    auto& self = const_cast<ExactRayCallback&>(*this);
    self.m_closestHitFraction = fraction;
    self.m_collisionObject = &object;
    self.m_hitNormalWorld = normal;
    self.m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, fraction);
    hit_child_ = child;
}

} // namespace eng
