#include "packages/aicar/AICarDrive.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/aicar/AICarController.h"
#include "packages/carcontrol/GroundProbe.h"
#include "packages/carcontrol/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace pkg {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kKmh = 3.6f;
// Suspension per kg of car, as the raycast vehicle counts it (it multiplies by the mass).
constexpr float kStiffness = 24.0f;
constexpr float kFrictionSlip = 1.6f; // tyre grip: low enough that a hard turn slides

glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

} // namespace

AICarDrive::AICarDrive(AICarController& owner, eng::PhysicsWorld& physics, btRigidBody& chassis)
    : owner_(&owner), physics_(&physics), chassis_(&chassis),
      raycaster_(std::make_unique<GroundRaycaster>(physics.bullet_world(), &chassis)) {
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2); // x right, y up, z forward
    add_wheels();
    physics_->bullet_world().addAction(vehicle_.get());
}

AICarDrive::~AICarDrive() {
    physics_->bullet_world().removeAction(vehicle_.get());
}

void AICarDrive::add_wheels() {
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = kStiffness;
    tuning.m_suspensionCompression = 2.0f * std::sqrt(kStiffness) * 0.3f;
    tuning.m_suspensionDamping = 2.0f * std::sqrt(kStiffness) * 0.5f;
    tuning.m_frictionSlip = kFrictionSlip;
    const btVector3 down(0.0f, -1.0f, 0.0f);
    const btVector3 axle(-1.0f, 0.0f, 0.0f);
    const std::size_t count = std::max<std::size_t>(1, owner_->wheels.size());
    for (const eng::Handle<WheelCollider>& handle : owner_->wheels) {
        const WheelCollider* wheel = handle.get();
        if (!wheel) {
            continue;
        }
        // The wheel object marks where the axle sits at rest; the spring's top is above it
        // by the rest length less the sag under this wheel's share of the weight.
        const float sag = kGravity / (kStiffness * static_cast<float>(count));
        const float rest = std::max(wheel->suspensionDistance, sag + 0.05f);
        tuning.m_maxSuspensionTravelCm = rest * 100.0f; // Bullet wants centimetres here
        const glm::vec3 p = wheel->transform().local_position();
        const btVector3 top(p.x, p.y + rest - sag, p.z);
        btWheelInfo& info =
            vehicle_->addWheel(top, down, axle, rest, wheel->radius, tuning, p.z > 0.0f);
        info.m_rollInfluence = 0.1f; // keeps a hard turn from rolling the car over
    }
}

float AICarDrive::forward_speed() const {
    return chassis_->getLinearVelocity().dot(chassis_->getWorldTransform().getBasis().getColumn(2));
}

// The speed to take the corner at the current waypoint with: the sharper the turn onto the
// next leg, the slower (half the top speed for a right angle, a third at most for a hairpin);
// it applies from where the brakes need to start, so the car arrives at it.
float AICarDrive::corner_speed(const btVector3& position, float speed_kmh) const {
    const AICarController& car = *owner_;
    const std::size_t count = car.waypoints.size();
    if (count < 2) {
        return car.maximumSpeed;
    }
    const eng::Transform* here = car.waypoints[car.waypoint_ % count].get();
    const eng::Transform* after = car.waypoints[(car.waypoint_ + 1) % count].get();
    if (!here || !after) {
        return car.maximumSpeed;
    }
    const glm::vec3 corner = here->position();
    const glm::vec3 p{position.x(), position.y(), position.z()};
    glm::vec3 in = corner - p;
    glm::vec3 out = after->position() - corner;
    in.y = out.y = 0.0f;
    const float distance = glm::length(in);
    if (distance < 1e-3f || glm::length(out) < 1e-3f) {
        return car.maximumSpeed;
    }
    const float turn =
        std::acos(std::clamp(glm::dot(in / distance, glm::normalize(out)), -1.0f, 1.0f));
    const float slow = car.maximumSpeed * std::clamp(1.0f - turn / 3.14159265f, 0.33f, 1.0f);
    const float v = speed_kmh / kKmh;
    const float v_slow = slow / kKmh;
    const float deceleration = 0.7f * car.brakeForce * chassis_->getInvMass();
    const float braking =
        deceleration > 0.0f ? (v * v - v_slow * v_slow) / (2.0f * deceleration) : 0.0f;
    return distance < braking + car.waypointRadius + 2.0f ? slow : car.maximumSpeed;
}

void AICarDrive::drive(float dt) {
    AICarController& car = *owner_;
    const btTransform& pose = chassis_->getWorldTransform();
    const float speed = forward_speed() * kKmh;
    float steer = 0.0f;
    float wanted =
        car.inBrakeZone ? std::min(car.brakeZoneSpeed, car.maximumSpeed) : car.maximumSpeed;
    if (!car.waypoints.empty()) {
        car.waypoint_ %= car.waypoints.size();
        if (const eng::Transform* target = car.waypoints[car.waypoint_].get()) {
            const glm::vec3 t = target->position();
            btVector3 local = pose.inverse() * btVector3(t.x, t.y, t.z);
            local.setY(0.0f);
            if (local.length() < car.waypointRadius) {
                car.waypoint_ = (car.waypoint_ + 1) % car.waypoints.size();
            }
            const float lock = car.maxSteerDegrees * 0.0174532925f;
            steer = std::clamp(std::atan2(local.x(), local.z()), -lock, lock);
        }
        wanted = std::min(wanted, corner_speed(pose.getOrigin(), speed));
    }
    const float throttle = std::clamp((wanted - speed) / 10.0f, 0.0f, 1.0f);
    const float brake = std::clamp((speed - wanted - 2.0f) / 10.0f, 0.0f, 1.0f);
    car.throttleInput = throttle;
    car.brakeInput = brake;
    car.steerInput =
        car.maxSteerDegrees > 0.0f ? steer / (car.maxSteerDegrees * 0.0174532925f) : 0.0f;

    const int wheels = vehicle_->getNumWheels();
    int driven = 0;
    for (int i = 0; i < wheels; ++i) {
        driven += vehicle_->getWheelInfo(i).m_bIsFrontWheel ? 0 : 1;
    }
    for (int i = 0; i < wheels; ++i) {
        const bool front = vehicle_->getWheelInfo(i).m_bIsFrontWheel;
        vehicle_->setSteeringValue(front ? steer : 0.0f, i);
        vehicle_->applyEngineForce(
            front || driven == 0 ? 0.0f : car.engineForce * throttle / static_cast<float>(driven),
            i);
        // The vehicle takes its brake as the most impulse a wheel may stop per step.
        vehicle_->setBrake(car.brakeForce * brake * dt / static_cast<float>(wheels), i);
    }
}

void AICarDrive::report() const {
    const AICarController& car = *owner_;
    const btVector3 centre = chassis_->getCenterOfMassPosition();
    const btVector3 up = chassis_->getWorldTransform().getBasis().getColumn(1);
    const int wheels = std::min<int>(vehicle_->getNumWheels(), static_cast<int>(car.wheels.size()));
    for (int i = 0; i < wheels; ++i) {
        WheelCollider* collider = car.wheels[static_cast<std::size_t>(i)].get();
        if (!collider) {
            continue;
        }
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        eng::WheelContact contact;
        contact.grounded = info.m_raycastInfo.m_isInContact;
        if (contact.grounded) {
            const btVector3 point = info.m_raycastInfo.m_contactPointWS;
            const btVector3 normal = info.m_raycastInfo.m_contactNormalWS;
            contact.point = to_glm(point);
            contact.normal = to_glm(normal);
            // The tyre's rolling and sideways directions on the ground, steering included.
            const btVector3 axle = info.m_worldTransform.getBasis().getColumn(0);
            btVector3 rolling = axle.cross(normal);
            if (rolling.length2() < 1e-8f) {
                rolling = up.cross(axle);
            }
            rolling.normalize();
            const btVector3 across = normal.cross(rolling);
            const btVector3 v = chassis_->getVelocityInLocalPoint(point - centre);
            const float roll = v.dot(rolling);
            contact.sideways_slip = v.dot(across) / std::max(1.0f, std::abs(roll));
            // Hard braking locks the wheel: it slides along instead of rolling.
            contact.forward_slip =
                std::abs(roll) > 1.0f ? -car.brakeInput * (roll > 0 ? 1.f : -1.f) : 0.0f;
        }
        collider->set_contact(contact);
    }
}

} // namespace pkg
