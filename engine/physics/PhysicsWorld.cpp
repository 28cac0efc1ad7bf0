#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/ExactRayCallback.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace eng {

namespace {

// The nearest hit that passes the layer and trigger filters. Filtering happens per hit
// rather than per object, because one body's compound holds colliders of several objects.
class FilteredRayCallback final : public ExactRayCallback {
public:
    FilteredRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layer_mask,
                        bool hit_triggers)
        : ExactRayCallback(from, to), layer_mask_(layer_mask), hit_triggers_(hit_triggers) {}

private:
    bool considers(const btCollisionObject&) const override { return true; }
    bool accepts(const btCollisionObject& object, int child) const override {
        const Collider* collider = PhysicsWorld::collider_of(&object, child);
        return collider && (hit_triggers_ || !collider->is_trigger()) &&
               (layer_mask_ & (1u << (collider->game_object().layer & 31)));
    }

    std::uint32_t layer_mask_;
    bool hit_triggers_;
};

const Rigidbody* body_of(const btBroadphaseProxy* proxy) {
    return PhysicsWorld::body_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Bullet's own group and mask test, and never two parts of one body.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const Rigidbody* body = body_of(p0);
        return !body || body != body_of(p1);
    }
};

class BodyWaker : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == collision_owner::rigidbody && !object->isActive()) {
            object->activate(true);
        }
        return true;
    }
};

template <class T> void erase_one(std::vector<T*>& list, const T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) {
        list.erase(it);
    }
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : pair_filter_(std::make_unique<PairFilter>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world_->getPairCache()->setOverlapFilterCallback(pair_filter_.get());
    // Static objects stay asleep and keep their bounds; sync_before_step refreshes the
    // bounds of those a script moved.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // World frees its objects before its systems, so normally nothing is left here. If
    // something is, take it out and leave it without a simulation rather than pointing at
    // a freed one.
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) {
        for (Collider* p : b->parts_) {
            p->physics_ = nullptr;
        }
        b->drop_parts();
        b->physics_ = nullptr;
    }
    for (Collider* c : std::vector<Collider*>(objects_)) {
        c->leave_simulation(*this);
        c->physics_ = nullptr;
    }
    for (const Handle<Collider>& h : dirty_colliders_) {
        if (Collider* c = h.get(); c && c->physics_ == this) {
            c->physics_ = nullptr;
        }
    }
    for (const Handle<Rigidbody>& h : dirty_bodies_) {
        if (Rigidbody* b = h.get(); b && b->physics_ == this) {
            b->physics_ = nullptr;
        }
    }
}

void PhysicsWorld::fixed_step(World& /*world*/, float dt) {
    rebuild_dirty();
    sync_before_step();
    world_->stepSimulation(dt, 0);
    write_after_step();
    collect_trigger_overlaps();
    triggers_.deliver();
}

// The broadphase tree keeps counters across removals (its incremental rebalancing goes
// on from where it was), which changes the order pairs are found in, and with it the
// order the solver works in: the same scene would come out slightly differently after a
// reload. Only an empty broadphase can be put back as new, so what survives the load
// goes out of the Bullet world and back in, in its order, around the reset.
void PhysicsWorld::on_scene_unload(World& /*world*/) {
    struct Kept {
        btCollisionObject* object;
        int group;
        int mask;
    };
    btCollisionObjectArray& list = world_->getCollisionObjectArray();
    std::vector<Kept> kept;
    kept.reserve(static_cast<std::size_t>(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        const btBroadphaseProxy* proxy = list[i]->getBroadphaseHandle();
        kept.push_back(Kept{list[i], proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask});
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if (btRigidBody* body = btRigidBody::upcast(it->object)) {
            world_->removeRigidBody(body);
        } else {
            world_->removeCollisionObject(it->object);
        }
    }
    broadphase_->resetPool(dispatcher_.get());
    solver_->reset();
    for (const Kept& k : kept) {
        if (btRigidBody* body = btRigidBody::upcast(k.object)) {
            world_->addRigidBody(body, k.group, k.mask);
        } else {
            world_->addCollisionObject(k.object, k.group, k.mask);
        }
    }
    // Their contacts went with them: a body asleep in a static trigger must be found there
    // again on the next step, not heard leaving it.
    for (Collider* c : objects_) {
        c->wake_bodies_touching(*this);
    }
}

glm::vec3 PhysicsWorld::gravity() const {
    return bt::to_glm(world_->getGravity());
}

void PhysicsWorld::set_gravity(glm::vec3 gravity) {
    world_->setGravity(bt::to_bt(gravity));
    for (Rigidbody* b : bodies_) {
        if (b->use_gravity() && !b->is_kinematic()) {
            b->bullet_body()->setGravity(bt::to_bt(gravity));
        }
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction,
                                                float max_distance, std::uint32_t layer_mask,
                                                bool hit_triggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(max_distance > 0.0f)) {
        return std::nullopt;
    }
    // Bullet works in floats: a reach of about 1e20 and more overflows its arithmetic and
    // the ray finds nothing. Past the world's extent a longer ray finds nothing more.
    const float reach = std::min(max_distance, reach_past_everything(origin));
    const glm::vec3 to = origin + direction / length * reach;
    FilteredRayCallback callback(bt::to_bt(origin), bt::to_bt(to), layer_mask, hit_triggers);
    world_->rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.point = bt::to_glm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(bt::to_glm(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * reach;
    hit.collider = collider_of(callback.m_collisionObject, callback.hit_child());
    return hit;
}

float PhysicsWorld::reach_past_everything(glm::vec3 origin) const {
    btVector3 low;
    btVector3 high;
    broadphase_->getBroadphaseAabb(low, high);
    const glm::vec3 corner =
        glm::max(glm::abs(bt::to_glm(low) - origin), glm::abs(bt::to_glm(high) - origin));
    return glm::length(corner) + 1.0f; // a metre over, so a face on the bound is still hit
}

Collider* PhysicsWorld::collider_of(const btCollisionObject* object, int child_index) {
    if (!object) {
        return nullptr;
    }
    switch (object->getUserIndex()) {
    case collision_owner::collider:
        return static_cast<Collider*>(object->getUserPointer());
    case collision_owner::rigidbody:
        return static_cast<Rigidbody*>(object->getUserPointer())->part(child_index);
    default:
        return nullptr;
    }
}

const Rigidbody* PhysicsWorld::body_of(const btCollisionObject* object) {
    if (!object) {
        return nullptr;
    }
    switch (object->getUserIndex()) {
    case collision_owner::rigidbody:
        return static_cast<const Rigidbody*>(object->getUserPointer());
    case collision_owner::collider:
        return static_cast<const Collider*>(object->getUserPointer())->rides_on_;
    default:
        return nullptr;
    }
}

void PhysicsWorld::mark_dirty(Collider& collider) {
    if (!collider.dirty_) {
        collider.dirty_ = true;
        dirty_colliders_.emplace_back(&collider);
    }
}

void PhysicsWorld::mark_dirty(Rigidbody& body) {
    if (!body.dirty_) {
        body.dirty_ = true;
        dirty_bodies_.emplace_back(&body);
    }
}

void PhysicsWorld::add_object(Collider& collider, int group) {
    world_->addCollisionObject(collider.object_.get(), group, collision_groups::mask_of(group));
    collider.in_world_ = true;
    objects_.push_back(&collider);
}

void PhysicsWorld::remove_object(Collider& collider) {
    world_->removeCollisionObject(collider.object_.get());
    collider.in_world_ = false;
    erase_one(objects_, &collider);
}

void PhysicsWorld::add_body(Rigidbody& body, int group) {
    world_->addRigidBody(body.body_.get(), group, collision_groups::mask_of(group));
    body.in_world_ = true;
    bodies_.push_back(&body);
}

void PhysicsWorld::remove_body(Rigidbody& body) {
    world_->removeRigidBody(body.body_.get());
    body.in_world_ = false;
    erase_one(bodies_, &body);
}

void PhysicsWorld::collider_leaving(Collider& collider, bool announce) {
    triggers_.forget(collider, announce);
    collider.leave_simulation(*this);
}

void PhysicsWorld::wake_bodies_in(const glm::vec3& min, const glm::vec3& max) {
    BodyWaker waker;
    broadphase_->aabbTest(bt::to_bt(min), bt::to_bt(max), waker);
}

// Colliders first: a body's rebuild gathers the shapes its colliders have just made.
void PhysicsWorld::rebuild_dirty() {
    std::vector<Handle<Collider>> colliders;
    colliders.swap(dirty_colliders_);
    for (const Handle<Collider>& h : colliders) {
        if (Collider* c = h.get(); c && c->dirty_) {
            c->dirty_ = false;
            if (c->physics_ == this && c->is_active_and_enabled()) {
                c->rebuild(*this);
            }
        }
    }
    std::vector<Handle<Rigidbody>> bodies;
    bodies.swap(dirty_bodies_);
    for (const Handle<Rigidbody>& h : bodies) {
        if (Rigidbody* b = h.get(); b && b->dirty_) {
            b->dirty_ = false;
            if (b->physics_ == this && b->is_active_and_enabled()) {
                b->rebuild(*this);
            }
        }
    }
}

void PhysicsWorld::sync_before_step() {
    for (Collider* c : objects_) {
        c->sync_pose(*this);
    }
    for (Rigidbody* b : bodies_) {
        b->sync_before_step();
    }
}

void PhysicsWorld::write_after_step() {
    for (Rigidbody* b : bodies_) {
        b->write_after_step();
    }
}

// Bullet keeps a manifold for every pair whose bounds overlap; a trigger pair touches when
// one of its points has no gap. A trigger is a Bullet object without contact response, so
// the solver ignores its manifolds while the narrow phase still fills them.
void PhysicsWorld::collect_trigger_overlaps() {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->hasContactResponse() && b->hasContactResponse()) {
            continue;
        }
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > 0.0f) {
                continue;
            }
            Collider* ca = collider_of(a, point.m_index0);
            Collider* cb = collider_of(b, point.m_index1);
            if (ca && cb) {
                triggers_.add_overlap(*ca, *cb);
            }
        }
    }
}

} // namespace eng
