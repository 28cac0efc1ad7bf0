#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

class btCompoundShape;
class btDefaultMotionState;
class btRigidBody;

namespace eng {

class Collider;
class PhysicsWorld;

// How add_force and its relatives apply their vector.
enum class ForceMode {
    Force,   // newtons, spread over the next physics step
    Impulse, // newton-seconds, a change of momentum now
};

// Makes its object move under physics. The solid colliders on the object and its children
// (those with no nearer Rigidbody) form the body's shape. After each physics step the
// body's pose is written to its object's transform; a script that sets the transform moves
// the body there (a teleport, velocity kept). A kinematic body follows its transform only
// and pushes dynamic bodies out of its way.
//
// Disabling the component takes the body and its colliders out of the simulation.
class Rigidbody : public Component {
public:
    Rigidbody();
    // Copies the settings and velocities; the copy makes its own Bullet body.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Kilograms, > 0. Default 1.
    float mass() const { return mass_; }
    void set_mass(float kilograms);
    // Moved by its transform only, not by forces or gravity. Default false.
    bool is_kinematic() const { return is_kinematic_; }
    void set_kinematic(bool kinematic);
    // Falls under the world's gravity. Default true.
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use);
    // Never put to sleep when at rest (a vehicle chassis driven by its own code must not
    // freeze between inputs). Default false.
    bool keep_awake() const { return keep_awake_; }
    void set_keep_awake(bool keep);
    // Fraction of linear / angular velocity lost per second, 0..1. Defaults 0 and 0.05.
    float linear_damping() const { return linear_damping_; }
    float angular_damping() const { return angular_damping_; }
    void set_damping(float linear, float angular);

    // World space, metres per second.
    glm::vec3 linear_velocity() const;
    void set_linear_velocity(glm::vec3 velocity);
    // World space, radians per second.
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(glm::vec3 velocity);

    // Through the centre of mass. Ignored by kinematic bodies.
    void add_force(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void add_impulse(glm::vec3 impulse) { add_force(impulse, ForceMode::Impulse); }
    void add_torque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position`: `force` at the centre, falling off linearly to
    // nothing at `radius` (metres; 0 means no falloff). The push points from the explosion
    // to the body's centre, but from a point `upwards_modifier` metres below the
    // explosion, which throws things upwards. Applied as an impulse unless told otherwise.
    void add_explosion_force(float force, glm::vec3 position, float radius,
                             float upwards_modifier = 0.0f, ForceMode mode = ForceMode::Impulse);

    // The Bullet body, for vehicle code that needs it; nullptr before the first step.
    btRigidBody* bullet_body() const { return body_.get(); }
    // The solid collider at child `index` of the body's compound shape, or nullptr.
    Collider* part(int index) const;

    void on_enable() final;
    void on_disable() final;

private:
    friend class Collider;
    friend class PhysicsWorld;

    // Only PhysicsWorld and Collider call these.
    void rebuild(PhysicsWorld& physics);
    void drop_parts();
    void sync_before_step();
    void write_after_step();
    void mark_colliders_dirty();
    void ensure_body();
    void collect_parts();
    void configure();
    void apply_pending();
    template <class T> void change(T& setting, T value);

    float mass_ = 1.0f;
    bool is_kinematic_ = false;
    bool use_gravity_ = true;
    bool keep_awake_ = false;
    float linear_damping_ = 0.0f;
    float angular_damping_ = 0.05f;
    // Kept here until the Bullet body exists, then read from it.
    glm::vec3 linear_velocity_{0.0f};
    glm::vec3 angular_velocity_{0.0f};
    glm::vec3 pending_force_{0.0f};
    glm::vec3 pending_impulse_{0.0f};
    glm::vec3 pending_torque_{0.0f};
    glm::vec3 pending_torque_impulse_{0.0f};

    PhysicsWorld* physics_ = nullptr; // set while enabled in a world that has physics
    bool dirty_ = false;
    std::vector<Collider*> parts_; // compound child i is parts_[i]'s shape
    // Declared before the body, so the body goes first.
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btDefaultMotionState> motion_state_;
    std::unique_ptr<btRigidBody> body_;
    bool in_world_ = false;
    glm::vec3 written_position_{0.0f}; // the pose last synced with the transform
    glm::quat written_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace eng
