#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace eng {

Collider::Collider() = default;

Collider::Collider(const Collider& other)
    : Component(other), is_trigger_(other.is_trigger_), center_(other.center_) {}

Collider::~Collider() {
    // on_disable has normally done this already; a collider freed without it leaves
    // quietly, since its object is half gone and must not be handed to anyone.
    if (physics_) {
        physics_->triggers_.forget(*this, false);
        leave_simulation(*physics_);
    }
}

void Collider::set_trigger(bool trigger) {
    if (trigger != is_trigger_) {
        is_trigger_ = trigger;
        rebuild_later();
    }
}

void Collider::set_center(glm::vec3 center) {
    if (center != center_) {
        center_ = center;
        rebuild_later();
    }
}

Rigidbody* Collider::attached_rigidbody() const {
    return game_object().get_component_in_parent<Rigidbody>();
}

void Collider::on_enable() {
    physics_ = world().system<PhysicsWorld>();
    if (physics_) {
        physics_->mark_dirty(*this);
    }
}

void Collider::on_disable() {
    if (physics_) {
        physics_->collider_leaving(*this, true);
        physics_ = nullptr;
    }
}

void Collider::rebuild_later() {
    if (physics_) {
        physics_->mark_dirty(*this);
    }
}

void Collider::rebuild(PhysicsWorld& physics) {
    leave_simulation(physics);
    Rigidbody* body = attached_rigidbody();
    if (body && !body->is_active_and_enabled()) {
        return; // a disabled body keeps its colliders out of the simulation
    }
    shape_ = make_shape(world_scale());
    if (body && !is_trigger_) {
        physics.mark_dirty(*body); // the body's rebuild puts shape_ into its compound
        return;
    }
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(this);
    object_->setUserIndex(collision_owner::collider);
    int group = collision_groups::fixed;
    if (is_trigger_) {
        object_->setCollisionFlags(object_->getCollisionFlags() |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
        group = body ? collision_groups::body_trigger : collision_groups::static_trigger;
    }
    world_pose(synced_position_, synced_rotation_);
    object_->setWorldTransform(bt::to_bt(synced_position_, synced_rotation_));
    rides_on_ = body;
    physics.add_object(*this, group);
    // Without a body the object never moves on its own: asleep, Bullet leaves its bounds
    // alone. A trigger riding on a body must stay awake to meet static colliders.
    object_->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    wake_bodies_touching(physics);
}

void Collider::leave_simulation(PhysicsWorld& physics) {
    if (in_world_) {
        wake_bodies_touching(physics); // what rested on it must notice it is gone
        physics.remove_object(*this);
    }
    object_.reset();
    rides_on_ = nullptr;
    if (Rigidbody* body = attached_) {
        body->drop_parts(); // clears attached_; the compound no longer holds shape_
        physics.mark_dirty(*body);
    }
}

void Collider::sync_pose(PhysicsWorld& physics) {
    glm::vec3 position;
    glm::quat rotation;
    world_pose(position, rotation);
    if (position == synced_position_ && rotation == synced_rotation_) {
        return;
    }
    synced_position_ = position;
    synced_rotation_ = rotation;
    wake_bodies_touching(physics); // the old bounds: what it leaves behind
    object_->setWorldTransform(bt::to_bt(position, rotation));
    physics.world_->updateSingleAabb(object_.get());
    wake_bodies_touching(physics); // the new bounds: what it moves onto
}

// Bullet skips a pair whose sides both sleep, and a static collider always sleeps: a
// sleeping body would never notice one that appears, moves or goes. A trigger on a body
// is awake itself, so only static ones need this.
void Collider::wake_bodies_touching(PhysicsWorld& physics) const {
    if (rides_on_ || !object_ || !object_->getBroadphaseHandle()) {
        return;
    }
    const btBroadphaseProxy& proxy = *object_->getBroadphaseHandle();
    physics.wake_bodies_in(bt::to_glm(proxy.m_aabbMin), bt::to_glm(proxy.m_aabbMax));
}

glm::vec3 Collider::world_scale() const {
    const glm::mat4 m = transform().local_to_world();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
            glm::length(glm::vec3(m[2]))};
}

void Collider::world_pose(glm::vec3& position, glm::quat& rotation) const {
    rotation = transform().rotation();
    position = transform().position();
    if (center_ != glm::vec3(0.0f)) {
        position += rotation * (center_ * world_scale());
    }
}

} // namespace eng
