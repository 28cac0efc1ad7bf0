#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

class btBoxShape;

namespace eng {

// Bullet's nearest-hit ray test with boxes hit exactly. Bullet's general ray test against a
// convex shape is only as precise as the shape is small: a level's floor is a box hundreds
// of metres long, and Bullet puts the hit on it up to centimetres off (more than a wheel's
// suspension can ignore). So boxes, alone or as children of a body's compound shape, are
// intersected here as Bullet's broadphase offers them, and every other shape goes to
// Bullet. A ray that starts inside a shape, or on its surface going out, does not hit it.
//
// Pass it to btCollisionWorld::rayTest; what counts as a hit is the deriving class's say.
class ExactRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    ExactRayCallback(const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to) {}

    bool needsCollision(btBroadphaseProxy* proxy) const final;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normal_in_world_space) final;

    // The child of the compound shape that was hit; -1 for a shape of its own.
    int hit_child() const { return hit_child_; }

protected:
    // Whether `object` may be hit at all, asked once per object the ray passes near.
    virtual bool considers(const btCollisionObject& object) const = 0;
    // Whether a hit on `object` counts: on its compound's child `child`, or on its own
    // shape when `child` is -1.
    virtual bool accepts(const btCollisionObject& object, int child) const = 0;

private:
    bool is_box(const btCollisionObject& object, int child) const;
    void hit_box(const btCollisionObject& object, const btBoxShape& box, const btTransform& pose,
                 int child) const;

    mutable int hit_child_ = -1;
};

} // namespace eng
