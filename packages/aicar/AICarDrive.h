#pragma once
#include <memory>

class btRaycastVehicle;
class btVector3;
class btRigidBody;

namespace eng {
class PhysicsWorld;
}

namespace pkg {

class AICarController;
class GroundRaycaster;

// The AI car's Bullet raycast vehicle (one wheel per WheelCollider child: those in front of
// the body's centre steer, those behind drive) and its driver: each step it steers towards
// the current waypoint, picks the speed to keep (the top speed, or the brake zone's) and
// sets throttle or brakes; after the step each wheel's contact and slip go to its
// WheelCollider.
class AICarDrive {
public:
    AICarDrive(AICarController& owner, eng::PhysicsWorld& physics, btRigidBody& chassis);
    ~AICarDrive();
    AICarDrive(const AICarDrive&) = delete;
    AICarDrive& operator=(const AICarDrive&) = delete;

    // The chassis this vehicle was made for (the engine makes a new body when the car's
    // colliders change; the controller then makes a new drive).
    const btRigidBody* chassis() const { return chassis_; }

    // Before the step: the driver's choices.
    void drive(float dt);
    // The last step's wheel contacts, into the WheelColliders.
    void report() const;

private:
    void add_wheels();
    float forward_speed() const;                                          // m/s
    float corner_speed(const btVector3& position, float speed_kmh) const; // km/h

    AICarController* owner_; // owns this drive
    eng::PhysicsWorld* physics_;
    btRigidBody* chassis_;
    std::unique_ptr<GroundRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

} // namespace pkg
