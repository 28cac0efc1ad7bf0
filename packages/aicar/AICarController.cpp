/*
 * Runs an AI car's life around a separate drive object that does the physics work. start settles
 * the top speed and the wheels, and each fixed step makes or replaces the drive as the physics
 * body requires, then lets it report and drive. Trigger contacts with brake zones only record a
 * limit and a flag on the controller.
 */
#include "packages/aicar/AICarController.h"

#include "engine/app/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "packages/aicar/AIBrakeZone.h"
#include "packages/aicar/AICarDrive.h"
#include "packages/carcontrol/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace pkg {

AICarController::AICarController() = default;

// The drive isn't copied, because it is bound to one car's chassis; the copy builds its own in
// fixed_update.
AICarController::AICarController(const AICarController& other)
    : VehicleController(other), maximumSpeed(other.maximumSpeed), startTime(other.startTime),
      endTime(other.endTime), currentLap(other.currentLap), inBrakeZone(other.inBrakeZone),
      brakeZoneSpeed(other.brakeZoneSpeed), waypoints(other.waypoints),
      waypointRadius(other.waypointRadius), engineForce(other.engineForce),
      brakeForce(other.brakeForce), maxSteerDegrees(other.maxSteerDegrees), wheels(other.wheels) {}

AICarController::~AICarController() = default;

void AICarController::EnterBrakeZone(float targetSpeed) {
    brakeZoneSpeed = targetSpeed;
    inBrakeZone = true;
}

void AICarController::ExitBrakeZone() {
    inBrakeZone = false;
}

void AICarController::on_enable() {
    startTime = static_cast<float>(time().time());
    int placeholder = 800;
    if (auto* random = world().system<eng::Random>()) {
        placeholder = random->range(800, 1000);
    }
    endTime = startTime + static_cast<float>(placeholder);
}

void AICarController::on_disable() {
    // The next fixed step after enabling builds a new drive.
    drive_.reset();
}

void AICarController::start() {
    if (playerRank) {
        // Adds a tenth of the top speed for each rank, up to 200. A car at 100 with rank 3 gets
        // 130; one at 180 with rank 2 would reach 216 and is held at 200.
        maximumSpeed += maximumSpeed / 10.0f * static_cast<float>(*playerRank);
        maximumSpeed = std::min(maximumSpeed, 200.0f);
    }
    // Wheels already assigned are kept; the search through the children only fills an empty list.
    if (wheels.empty()) {
        for (WheelCollider* wheel : game_object().get_components_in_children<WheelCollider>()) {
            wheels.emplace_back(wheel);
        }
    }
}

void AICarController::fixed_update() {
    auto* body = game_object().get_component<eng::Rigidbody>();
    btRigidBody* chassis = body ? body->bullet_body() : nullptr;
    // The drive was built on the old chassis, so it must go before anything below uses it.
    if (drive_ && drive_->chassis() != chassis) {
        drive_.reset(); // the engine made the body anew
    }
    // No drive is made for a kinematic body; the test repeats each step until one can be made.
    if (!drive_ && chassis && !body->is_kinematic()) {
        if (auto* physics = world().system<eng::PhysicsWorld>()) {
            drive_ = std::make_unique<AICarDrive>(*this, *physics, *chassis);
        }
    }
    if (!drive_) {
        return;
    }
    drive_->report();
    // Speed in km/h, rounded to one decimal and negative when the car moves backwards: 10.03 m/s
    // reads 36.1. It is refreshed before the drive runs.
    speed = std::round(body->linear_velocity().length() * 3.6f * 10.0f) / 10.0f *
            (glm::dot(body->linear_velocity(), transform().forward()) < 0.0f ? -1.0f : 1.0f);
    drive_->drive(time().delta_time());
}

void AICarController::on_trigger_enter(eng::Collider& other) {
    if (const auto* zone = other.game_object().get_component<AIBrakeZone>()) {
        EnterBrakeZone(zone->targetSpeed);
    }
}

void AICarController::on_trigger_exit(eng::Collider& other) {
    if (other.game_object().get_component<AIBrakeZone>()) {
        ExitBrakeZone();
    }
}

} // namespace pkg
