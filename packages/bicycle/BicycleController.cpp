#include "packages/bicycle/BicycleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "packages/bicycle/BicyclePedals.h"
#include "packages/bicycle/BicyclePhysics.h"
#include "packages/bicycle/RiderAnimation.h"
#include "packages/bicycle/RiderInput.h"

#include <cmath>

namespace pkg {

BicycleController::BicycleController() : tuning(BicycleTuning::current()) {}

BicycleController::BicycleController(const BicycleController& other)
    : VehicleController(other), input(other.input), CoM(other.CoM), onCrash(other.onCrash),
      tuning(other.tuning), stats_(other.stats_) {}

BicycleController::~BicycleController() = default;

void BicycleController::SetStats(const BicycleStats& stats) {
    stats_ = stats;
}
void BicycleController::SetSpeed(float value) {
    stats_.Speed = value;
}
void BicycleController::SetAcceleration(float value) {
    stats_.Acceleration = value;
}
void BicycleController::SetControl(float value) {
    stats_.Control = value;
}
float BicycleController::topSpeed() const {
    return tuning.top_speed(stats_);
}
float BicycleController::pedalAcceleration() const {
    return tuning.pedal_acceleration(stats_);
}
float BicycleController::steerRate() const {
    return tuning.steer_rate(stats_);
}

void BicycleController::Restart() {
    crashed_ = false;
    if (RiderInput* in = hub()) {
        in->isCrashed = false;
    }
}

void BicycleController::FullRestart() {
    Restart();
    if (eng::Rigidbody* body = body_.get()) {
        body->set_linear_velocity(glm::vec3(0.0f));
        body->set_angular_velocity(glm::vec3(0.0f));
    }
}

float BicycleController::leanDegrees() const {
    return 0.0f;
}
float BicycleController::steerDegrees() const {
    return 0.0f;
}
float BicycleController::crankDegrees() const {
    return 0.0f;
}
bool BicycleController::frontGrounded() const {
    return false;
}
bool BicycleController::rearGrounded() const {
    return false;
}

BicyclePedals* BicycleController::pedals() const {
    return pedals_.get();
}
RiderAnimation* BicycleController::rider() const {
    return rider_.get();
}

RiderInput* BicycleController::hub() const {
    if (RiderInput* own = input.get()) {
        return own;
    }
    return RiderInput::live(world());
}

void BicycleController::crash() {
    if (crashed_) {
        return;
    }
    crashed_ = true;
    if (RiderInput* in = hub()) {
        in->isCrashed = true;
    }
    onCrash.invoke();
}

void BicycleController::awake() {
    body_ = game_object().get_component<eng::Rigidbody>();
    if (!CoM) {
        if (eng::Transform* marker = transform().find("CoM")) {
            CoM = *marker;
        }
    }
}

void BicycleController::start() {
    if (eng::Transform* crank = transform().find("bicycle_pedals")) {
        pedals_ = crank->game_object().get_component<BicyclePedals>();
    }
    if (eng::Transform* figure = transform().find("char_anim")) {
        rider_ = figure->game_object().get_component<RiderAnimation>();
    }
}

void BicycleController::on_enable() {}

void BicycleController::on_disable() {}

void BicycleController::fixed_update() {
    RiderInput* in = hub();
    if (in) {
        in->reverse = false;
    }
    if (eng::Rigidbody* body = body_.get()) {
        const glm::vec3 v = body->linear_velocity();
        const float forward = glm::dot(v, transform().forward());
        speed = forward * 3.6f;
        bikeSpeed = std::round(std::abs(speed) * 10.0f) / 10.0f;
    }
}

} // namespace pkg
