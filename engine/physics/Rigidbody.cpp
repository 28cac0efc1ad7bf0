#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace eng {

namespace {

// Direction and strength of an explosion's push on a body centred at `target`.
glm::vec3 explosion_push(float force, glm::vec3 centre, float radius, float upwards_modifier,
                         glm::vec3 target) {
    const float distance = glm::length(target - centre);
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    if (falloff <= 0.0f) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 away = target - (centre - glm::vec3(0.0f, upwards_modifier, 0.0f));
    const float length = glm::length(away);
    // A body sitting on the explosion point goes straight up.
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    return direction * (force * falloff);
}

} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass_(other.mass_), is_kinematic_(other.is_kinematic_),
      use_gravity_(other.use_gravity_), keep_awake_(other.keep_awake_),
      linear_damping_(other.linear_damping_), angular_damping_(other.angular_damping_),
      linear_velocity_(other.linear_velocity()), angular_velocity_(other.angular_velocity()) {}

Rigidbody::~Rigidbody() {
    drop_parts();
}

void Rigidbody::set_mass(float kilograms) {
    change(mass_, std::max(kilograms, 1e-7f)); // Bullet reads a mass of 0 as "static"
}

void Rigidbody::set_kinematic(bool kinematic) {
    change(is_kinematic_, kinematic);
}

void Rigidbody::set_use_gravity(bool use) {
    change(use_gravity_, use);
}

void Rigidbody::set_keep_awake(bool keep) {
    change(keep_awake_, keep);
}

template <class T> void Rigidbody::change(T& setting, T value) {
    // These settings shape the Bullet body, so a change rebuilds it at the next step.
    if (value != setting) {
        setting = value;
        if (physics_) {
            physics_->mark_dirty(*this);
        }
    }
}

void Rigidbody::set_damping(float linear, float angular) {
    linear_damping_ = std::clamp(linear, 0.0f, 1.0f);
    angular_damping_ = std::clamp(angular, 0.0f, 1.0f);
    if (body_) {
        body_->setDamping(linear_damping_, angular_damping_);
    }
}

glm::vec3 Rigidbody::linear_velocity() const {
    return body_ ? bt::to_glm(body_->getLinearVelocity()) : linear_velocity_;
}

void Rigidbody::set_linear_velocity(glm::vec3 velocity) {
    linear_velocity_ = velocity;
    if (body_) {
        body_->setLinearVelocity(bt::to_bt(velocity));
        body_->activate();
    }
}

glm::vec3 Rigidbody::angular_velocity() const {
    return body_ ? bt::to_glm(body_->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(glm::vec3 velocity) {
    angular_velocity_ = velocity;
    if (body_) {
        body_->setAngularVelocity(bt::to_bt(velocity));
        body_->activate();
    }
}

void Rigidbody::add_force(glm::vec3 force, ForceMode mode) {
    if (is_kinematic_) {
        return;
    }
    (mode == ForceMode::Force ? pending_force_ : pending_impulse_) += force;
    apply_pending();
}

void Rigidbody::add_torque(glm::vec3 torque, ForceMode mode) {
    if (is_kinematic_) {
        return;
    }
    (mode == ForceMode::Force ? pending_torque_ : pending_torque_impulse_) += torque;
    apply_pending();
}

void Rigidbody::add_explosion_force(float force, glm::vec3 position, float radius,
                                    float upwards_modifier, ForceMode mode) {
    const glm::vec3 push =
        explosion_push(force, position, radius, upwards_modifier, transform().position());
    if (push != glm::vec3(0.0f)) {
        add_force(push, mode);
    }
}

// Forces wait in the body until stepSimulation uses and clears them; impulses change the
// velocity now. Without a body yet, everything waits for configure().
void Rigidbody::apply_pending() {
    if (!body_) {
        return;
    }
    body_->applyCentralForce(bt::to_bt(pending_force_));
    body_->applyCentralImpulse(bt::to_bt(pending_impulse_));
    body_->applyTorque(bt::to_bt(pending_torque_));
    body_->applyTorqueImpulse(bt::to_bt(pending_torque_impulse_));
    pending_force_ = pending_impulse_ = pending_torque_ = pending_torque_impulse_ = glm::vec3(0.0f);
    body_->activate();
}

Collider* Rigidbody::part(int index) const {
    if (index < 0) {
        // Bullet names no child when the compound has a single one.
        return parts_.size() == 1 ? parts_.front() : nullptr;
    }
    return static_cast<std::size_t>(index) < parts_.size() ? parts_[index] : nullptr;
}

void Rigidbody::on_enable() {
    physics_ = world().system<PhysicsWorld>();
    if (physics_) {
        physics_->mark_dirty(*this);
        mark_colliders_dirty();
    }
}

void Rigidbody::on_disable() {
    if (!physics_) {
        return;
    }
    for (Collider* c : game_object().get_components_in_children<Collider>()) {
        if (c->physics_ && c->attached_rigidbody() == this) {
            physics_->collider_leaving(*c, true);
        }
    }
    drop_parts();
    // If this component is being destroyed, its colliders become static on the next step;
    // if it is only disabled, they stay out until it is enabled again.
    mark_colliders_dirty();
    physics_ = nullptr;
}

void Rigidbody::mark_colliders_dirty() {
    for (Collider* c : game_object().get_components_in_children<Collider>()) {
        if (c->physics_ && c->attached_rigidbody() == this) {
            c->physics_->mark_dirty(*c);
        }
    }
}

void Rigidbody::drop_parts() {
    if (in_world_ && physics_) {
        physics_->remove_body(*this);
    }
    for (Collider* p : parts_) {
        p->attached_ = nullptr;
    }
    parts_.clear();
    if (body_) {
        auto empty = std::make_unique<btCompoundShape>();
        body_->setCollisionShape(empty.get());
        shape_ = std::move(empty);
    }
}

void Rigidbody::rebuild(PhysicsWorld& physics) {
    drop_parts();
    ensure_body();
    collect_parts();
    configure();
    physics.add_body(*this,
                     is_kinematic_ ? collision_groups::kinematic : collision_groups::dynamic);
    // Adding a body hands it the world's gravity unless told otherwise.
    if (!use_gravity_ || is_kinematic_) {
        body_->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    body_->forceActivationState(keep_awake_ || is_kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    apply_pending();
}

void Rigidbody::ensure_body() {
    if (body_) {
        return;
    }
    shape_ = std::make_unique<btCompoundShape>();
    motion_state_ = std::make_unique<btDefaultMotionState>();
    btRigidBody::btRigidBodyConstructionInfo info(mass_, motion_state_.get(), shape_.get(),
                                                  btVector3(1.0f, 1.0f, 1.0f));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(collision_owner::rigidbody);
    body_->setLinearVelocity(bt::to_bt(linear_velocity_));
    body_->setAngularVelocity(bt::to_bt(angular_velocity_));
}

// Every active solid collider on this object and below, unless a nearer body claims it.
void Rigidbody::collect_parts() {
    const btTransform body_pose =
        bt::to_bt(transform().position(), transform().rotation()).inverse();
    for (Collider* c : game_object().get_components_in_children<Collider>()) {
        if (!c->physics_ || !c->is_active_and_enabled() || c->is_trigger() || !c->shape() ||
            c->attached_rigidbody() != this) {
            continue;
        }
        glm::vec3 position;
        glm::quat rotation;
        c->world_pose(position, rotation);
        shape_->addChildShape(body_pose * bt::to_bt(position, rotation), c->shape());
        c->attached_ = this;
        parts_.push_back(c);
    }
}

void Rigidbody::configure() {
    written_position_ = transform().position();
    written_rotation_ = transform().rotation();
    const btTransform pose = bt::to_bt(written_position_, written_rotation_);
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    motion_state_->setWorldTransform(pose);

    int flags = body_->getCollisionFlags();
    if (is_kinematic_) {
        body_->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        body_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // An empty compound has no extent to take the inertia from: use a unit ball's.
        btVector3 inertia(0.4f * mass_, 0.4f * mass_, 0.4f * mass_);
        if (shape_->getNumChildShapes() > 0) {
            shape_->calculateLocalInertia(mass_, inertia);
        }
        body_->setMassProps(mass_, inertia);
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // setMassProps marks a massless body static; a kinematic body is not static.
    body_->setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
    body_->updateInertiaTensor();
    body_->setDamping(linear_damping_, angular_damping_);
    const int no_gravity = BT_DISABLE_WORLD_GRAVITY;
    body_->setFlags(use_gravity_ && !is_kinematic_ ? body_->getFlags() & ~no_gravity
                                                   : body_->getFlags() | no_gravity);
}

void Rigidbody::sync_before_step() {
    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    if (is_kinematic_) {
        // Bullet reads a kinematic body's pose from its motion state at the start of the
        // step and works out the velocity it pushes others with.
        motion_state_->setWorldTransform(bt::to_bt(position, rotation));
        written_position_ = position;
        written_rotation_ = rotation;
        return;
    }
    if (position == written_position_ && rotation == written_rotation_) {
        return;
    }
    // A script placed the body (a reset to a checkpoint): move it there, keep its velocity.
    const btTransform pose = bt::to_bt(position, rotation);
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    motion_state_->setWorldTransform(pose);
    body_->activate(true);
    written_position_ = position;
    written_rotation_ = rotation;
}

void Rigidbody::write_after_step() {
    if (is_kinematic_ || !body_->isActive()) {
        return;
    }
    const btTransform& pose = body_->getWorldTransform();
    transform().set_position(bt::to_glm(pose.getOrigin()));
    transform().set_rotation(bt::to_glm(pose.getRotation()));
    // Read back what the transform made of it, so rounding through a parent is not taken
    // for a script's teleport on the next step.
    written_position_ = transform().position();
    written_rotation_ = transform().rotation();
}

} // namespace eng
