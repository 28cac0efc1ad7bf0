#pragma once
#include "engine/physics/WheelContact.h"

#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <LinearMath/btVector3.h>

#include <array>

class btRigidBody;

namespace eng {
class PhysicsWorld;
}

namespace pkg {

class BicycleController;

// The bicycle's own vehicle simulation, run by Bullet inside each physics step (an action,
// after Bullet has moved the bodies), on the one rigid body of frame and rider:
//   1. crash check: a hard change of velocity since the last step, or a lean past the limit;
//   2. two suspension rays (rear, front) from the frame down to the ground, each pushing
//      the body up with a spring-damper along the ground normal;
//   3. on the ground: pedalling, braking and rolling resistance along the heading, a
//      sideways grip at each contact, the yaw of the kinematic bicycle model and a PD roll
//      torque that holds the lean its speed and turn call for;
//      in the air: a weaker PD towards the rider's small roll and pitch choice;
//   4. the centre-of-mass marker's offset felt as gravity acting there.
// Changes are impulses on the body, so they act in the next step (Bullet clears forces).
class BicyclePhysics final : public btActionInterface {
public:
    // What the rider asks for this step; the controller fills it before the step.
    struct Command {
        float throttle = 0.0f; // 0..1
        float steer = 0.0f;    // -1..1, positive right
        bool brake = false;
        float pitchShift = 0.0f; // -1..1, fore (+) and aft in the air
        float leanShift = 0.0f;  // -1..1, sideways weight shift
        bool esp = false;
        float weightBack = 0.0f;         // 0..1, the manual's weight shift
        btVector3 centreOfMass{0, 0, 0}; // offset from the body's origin, body axes
    };

    BicyclePhysics(BicycleController& owner, eng::PhysicsWorld& physics);
    ~BicyclePhysics() override;
    BicyclePhysics(const BicyclePhysics&) = delete;
    BicyclePhysics& operator=(const BicyclePhysics&) = delete;

    void updateAction(btCollisionWorld* world, btScalar dt) override;
    void debugDraw(btIDebugDraw* /*drawer*/) override {}

    // Forget the last step's motion (after the bicycle was moved or righted by a script).
    void forgetMotion();

    Command command;

    float lean() const { return lean_; }                  // radians, positive right
    float steerAngle() const { return steer_; }           // radians, positive right
    float forwardSpeed() const { return forward_speed_; } // m/s along the heading
    bool grounded(int wheel) const { return contacts_[static_cast<std::size_t>(wheel)].grounded; }
    const eng::WheelContact& contact(int wheel) const {
        return contacts_[static_cast<std::size_t>(wheel)];
    }
    static constexpr int kFront = 0;
    static constexpr int kRear = 1;

private:
    struct Frame; // the step's pose and ground axes
    void set_inertia(btRigidBody& body) const;
    void probe_wheels(btCollisionWorld& world, btRigidBody& body, const Frame& frame, float dt);
    bool check_crash(const btRigidBody& body) const;
    void drive(btRigidBody& body, const Frame& frame, float dt);
    void balance(btRigidBody& body, const Frame& frame, float dt);
    void balance_in_air(btRigidBody& body, const Frame& frame, float dt);
    void manual(btRigidBody& body, const Frame& frame, float dt);
    void centre_of_mass(btRigidBody& body, const Frame& frame, float dt) const;

    BicycleController* owner_; // owns this simulation
    eng::PhysicsWorld* physics_;
    std::array<btVector3, 2> hardpoints_; // spring tops, body axes
    std::array<eng::WheelContact, 2> contacts_;
    std::array<float, 2> compression_{0.0f, 0.0f};
    float lean_ = 0.0f;
    float steer_ = 0.0f;
    float yaw_rate_ = 0.0f;
    float forward_speed_ = 0.0f;
    bool has_last_ = false;
    btVector3 last_velocity_{0, 0, 0};
    btVector3 expected_position_{0, 0, 0};
};

} // namespace pkg
