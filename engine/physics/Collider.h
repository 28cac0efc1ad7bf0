#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace eng {

class PhysicsWorld;
class Rigidbody;

// A collision shape on a scene object. A collider on an object that has a Rigidbody (on
// itself or a parent) is part of that body and moves with it; otherwise it is static, and
// follows its transform when a script moves it.
//
// A trigger collider never blocks anything: it reports overlaps to the components of both
// objects through on_trigger_enter / stay / exit, after each physics step (see
// PhysicsWorld). At least one of the two colliders must belong to a rigid body, and two
// colliders of the same body never report each other.
//
// The Bullet objects are made on the first physics step after the collider is enabled,
// taken out of the simulation when it is disabled and freed with it. The object's scale,
// which body the collider belongs to and where it sits on that body are read when they
// are made; a setter below, or disabling and enabling the collider, makes them anew.
class Collider : public Component {
public:
    Collider();
    // Copies the settings only; the copy makes its own Bullet objects.
    Collider(const Collider& other);
    ~Collider() override;

    // Reports overlaps instead of blocking. Default false.
    bool is_trigger() const { return is_trigger_; }
    void set_trigger(bool trigger);
    // Offset of the shape's centre from the object's origin, in the object's local axes,
    // metres (scaled with the object). Default (0, 0, 0).
    glm::vec3 center() const { return center_; }
    void set_center(glm::vec3 center);

    // The rigid body this collider belongs to (on its object or a parent), or nullptr.
    Rigidbody* attached_rigidbody() const;
    // The Bullet object of a static collider or a trigger; nullptr for a body's solid
    // collider (its shape lives in the body) and before the first step.
    const btCollisionObject* bullet_object() const { return object_.get(); }

    void on_enable() final;
    void on_disable() final;

protected:
    // The shape at the object's world scale, centred on the collider's own origin.
    virtual std::unique_ptr<btCollisionShape> make_shape(glm::vec3 scale) const = 0;
    // Subclasses call this when a setting of the shape changes.
    void rebuild_later();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // Only PhysicsWorld calls these.
    void rebuild(PhysicsWorld& physics);
    void leave_simulation(PhysicsWorld& physics);
    void sync_pose(PhysicsWorld& physics);
    void wake_bodies_touching(PhysicsWorld& physics) const;
    glm::vec3 world_scale() const;
    void world_pose(glm::vec3& position, glm::quat& rotation) const;
    btCollisionShape* shape() const { return shape_.get(); }

    bool is_trigger_ = false;
    glm::vec3 center_{0.0f};

    PhysicsWorld* physics_ = nullptr; // set while enabled in a world that has physics
    bool dirty_ = false;              // waiting in PhysicsWorld's rebuild list
    Rigidbody* attached_ = nullptr;   // body whose compound shape holds shape_
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_; // static or trigger only
    bool in_world_ = false;                     // object_ is in the Bullet world
    Rigidbody* rides_on_ = nullptr;             // the body object_ moves with, if any
    glm::vec3 synced_position_{0.0f};
    glm::quat synced_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace eng
