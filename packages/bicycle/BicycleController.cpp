#include "packages/bicycle/BicycleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "packages/bicycle/BicycleFactory.h"
#include "packages/bicycle/BicyclePedals.h"
#include "packages/bicycle/BicyclePhysics.h"
#include "packages/bicycle/BicycleTumble.h"
#include "packages/bicycle/RiderAnimation.h"
#include "packages/bicycle/RiderInput.h"
#include "packages/carcontrol/GroundProbe.h"
#include "packages/carcontrol/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace pkg {

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;

float km_per_hour_to_tenth(float metres_per_second) {
    return std::round(metres_per_second * 3.6f * 10.0f) / 10.0f;
}

} // namespace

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

// Upright on the spot, facing where it was heading, raised a little so the wheels find the
// ground again from above.
void BicycleController::Restart() {
    eng::Transform& root = transform();
    glm::vec3 ahead = root.forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) < 1e-3f) {
        ahead = glm::cross(root.right(), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    ahead = glm::normalize(ahead);
    root.set_rotation(glm::quat_cast(
        glm::mat3(glm::cross(glm::vec3(0, 1, 0), ahead), glm::vec3(0, 1, 0), ahead)));
    root.set_position(ride_height_above_ground(root.position()));
    if (eng::Rigidbody* body = body_.get()) {
        const float along = glm::dot(body->linear_velocity(), ahead);
        body->set_linear_velocity(ahead * along);
        body->set_angular_velocity(glm::vec3(0.0f));
    }
    crashed_ = false;
    crash_signal_pending_ = false;
    if (RiderInput* in = hub()) {
        in->isCrashed = false;
    }
    if (physics_) {
        physics_->forgetMotion();
    }
}

void BicycleController::FullRestart() {
    Restart();
    if (eng::Rigidbody* body = body_.get()) {
        body->set_linear_velocity(glm::vec3(0.0f));
    }
}

float BicycleController::leanDegrees() const {
    return physics_ ? physics_->lean() * kDegreesPerRadian : 0.0f;
}
float BicycleController::steerDegrees() const {
    return physics_ ? physics_->steerAngle() * kDegreesPerRadian : 0.0f;
}
float BicycleController::crankDegrees() const {
    return crank_degrees_;
}
bool BicycleController::frontGrounded() const {
    return physics_ && physics_->grounded(BicyclePhysics::kFront);
}
bool BicycleController::rearGrounded() const {
    return physics_ && physics_->grounded(BicyclePhysics::kRear);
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

// Where the root stands on its wheels over the ground below `position` (found from 2 m
// above it); `position` itself when there is no ground within reach.
glm::vec3 BicycleController::ride_height_above_ground(glm::vec3 position) const {
    eng::PhysicsWorld* physics = physics_world();
    eng::Rigidbody* body = body_.get();
    if (!physics) {
        return position;
    }
    const btVector3 from(position.x, position.y + 2.0f, position.z);
    const btVector3 to(position.x, position.y - 3.0f, position.z);
    const auto hit =
        cast_ground_ray(physics->bullet_world(), from, to, body ? body->bullet_body() : nullptr);
    if (!hit) {
        return position;
    }
    return {position.x, hit->point.y() + tuning.centre_of_mass_height + 0.02f, position.z};
}

eng::PhysicsWorld* BicycleController::physics_world() const {
    return world().system<eng::PhysicsWorld>();
}

void BicycleController::crash() {
    if (crashed_) {
        return;
    }
    crashed_ = true;
    crash_signal_pending_ = true;
    if (RiderInput* in = hub()) {
        in->isCrashed = true;
    }
}

void BicycleController::righted_by_script() {
    if (!crashed_) {
        return;
    }
    crashed_ = false;
    if (RiderInput* in = hub()) {
        in->isCrashed = false;
    }
    // Put back before the frame is drawn, not lying where it fell for one more picture.
    if (RiderAnimation* figure = rider_.get()) {
        figure->GetBackOn();
    }
    if (BicycleTumble* look = look_.get()) {
        look->Step(false, 0.0f, 0.0f, 0.0f);
    }
}

// Listeners may end the race or switch scenes: they hear of the crash outside the step.
void BicycleController::raise_pending_crash() {
    if (crash_signal_pending_) {
        crash_signal_pending_ = false;
        onCrash.invoke(world().log(), "the crash of \"" + game_object().name + "\"");
    }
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
        crank_ = *crank;
        pedals_ = crank->game_object().get_component<BicyclePedals>();
    }
    const char* names[2] = {"wheel_front", "wheel_rear"};
    for (std::size_t i = 0; i < 2; ++i) {
        if (eng::Transform* wheel = FindBicyclePart(transform(), names[i])) {
            wheels_[i] = wheel->game_object().get_component<WheelCollider>();
        }
    }
    if (eng::Transform* figure = FindBicyclePart(transform(), "char_anim")) {
        rider_ = figure->game_object().get_component<RiderAnimation>();
    }
    if (eng::Transform* look = transform().find("look")) {
        look_ = look->game_object().get_component<BicycleTumble>();
    }
}

void BicycleController::on_enable() {}

void BicycleController::on_disable() {
    physics_.reset();
}

void BicycleController::read_hub(RiderInput* in) {
    BicyclePhysics::Command& c = physics_->command;
    c = BicyclePhysics::Command{};
    if (in) {
        in->reverse = false; // no reverse gear on a bicycle
        c.throttle =
            std::clamp(in->Vertical / std::max(tuning.full_pedal_input, 1e-3f), 0.0f, 1.0f);
        c.steer = in->Horizontal;
        c.brake = in->rearBrakeOn;
        c.pitchShift = std::clamp(in->VerticalMassShift, -1.0f, 1.0f);
        c.leanShift = std::clamp(in->HorizontalMassShift, -1.0f, 1.0f);
        c.esp = in->ESPMode;
    }
    if (const RiderAnimation* figure = rider_.get()) {
        c.weightBack = figure->weightBack();
    }
    if (const eng::Transform* marker = CoM.get()) {
        glm::vec3 offset = marker->local_position();
        if (const BicyclePedals* crank = pedals_.get(); crank && crank->stuntIsOn) {
            offset.x = 0.0f; // a stunt holds the rider still: no sway
        }
        c.centreOfMass = btVector3(offset.x, offset.y, offset.z);
    }
    throttleInput = c.throttle;
    brakeInput = c.brake ? 1.0f : 0.0f;
    steerInput = std::clamp(c.steer, -1.0f, 1.0f);
}

// The stunt button's hop is a kick straight up the ground's normal; its manual adds to
// the weight shift the balance already lifts the front wheel with.
void BicycleController::do_stunts(const RiderInput* in) {
    BicycleStunts::Step step;
    step.held = (in && in->stunt) || hop_requested_;
    step.front = physics_->grounded(BicyclePhysics::kFront);
    step.rear = physics_->grounded(BicyclePhysics::kRear);
    step.speed = physics_->forwardSpeed();
    step.crashed = crashed_;
    step.dt = time().delta_time();
    hop_requested_ = false;
    const float kick = stunts_.Advance(step, tuning);
    BicyclePhysics::Command& c = physics_->command;
    c.weightBack = std::max(c.weightBack, stunts_.weightBack());
    eng::Rigidbody* body = body_.get();
    if (kick > 0.0f && body) {
        glm::vec3 normal(0.0f);
        for (int wheel : {BicyclePhysics::kFront, BicyclePhysics::kRear}) {
            normal += physics_->contact(wheel).normal;
        }
        body->set_linear_velocity(body->linear_velocity() + glm::normalize(normal) * kick);
    }
}

// With a game's pedal component on the crank, the crank is its to turn and the figure
// follows it; without one the bicycle turns it itself while pedalling.
void BicycleController::turn_crank(float dt) {
    eng::Transform* crank = crank_.get();
    if (pedals_ || !crank) {
        if (crank) {
            const glm::quat q = crank->local_rotation();
            crank_degrees_ = 2.0f * std::atan2(q.x, q.w) * kDegreesPerRadian;
        }
        return;
    }
    if (throttleInput > 0.0f && physics_) {
        const float wheel_turn = physics_->forwardSpeed() / tuning.wheel_radius * dt;
        crank_degrees_ = std::fmod(crank_degrees_ + wheel_turn * 0.5f * kDegreesPerRadian, 360.0f);
        crank->set_local_rotation(
            glm::angleAxis(crank_degrees_ / kDegreesPerRadian, glm::vec3(1.0f, 0.0f, 0.0f)));
    }
}

void BicycleController::fixed_update() {
    raise_pending_crash();
    RiderInput* in = hub();
    if (RiderInput* own = in; own && (own->restartBike || own->fullRestartBike)) {
        const bool full = own->fullRestartBike;
        own->restartBike = false;
        own->fullRestartBike = false;
        full ? FullRestart() : Restart();
    }
    right_after_crash();
    eng::Rigidbody* body = body_.get();
    if (!physics_ && body && body->bullet_body()) {
        if (eng::PhysicsWorld* physics = physics_world()) {
            physics_ = std::make_unique<BicyclePhysics>(*this, *physics);
        }
    }
    if (!physics_) {
        if (in) {
            in->reverse = false;
        }
        return;
    }
    read_hub(in);
    do_stunts(in);

    // The last step's outcome, for the hub, the wheels, the crank and the rider.
    speed = km_per_hour_to_tenth(physics_->forwardSpeed());
    bikeSpeed = speed;
    for (std::size_t i = 0; i < 2; ++i) {
        if (WheelCollider* wheel = wheels_[i].get()) {
            wheel->set_contact(physics_->contact(static_cast<int>(i)));
        }
    }
    turn_crank(time().delta_time());
    show_the_ride();
}

// The picture of the step: the figure's posture or fall, the look's rock or topple, then
// the limbs reaching the pedals and grips where the look has put them.
void BicycleController::show_the_ride() {
    RiderAnimation* figure = rider_.get();
    if (figure) {
        RiderAnimation::Ride ride;
        ride.crashed = crashed_;
        ride.airborne = !physics_->grounded(BicyclePhysics::kFront) &&
                        !physics_->grounded(BicyclePhysics::kRear);
        if (const eng::Rigidbody* body = body_.get()) {
            ride.velocity = body->linear_velocity();
        }
        ride.heading = transform().forward();
        ride.leanDegrees = leanDegrees();
        ride.pedal = throttleInput;
        ride.speed = physics_->forwardSpeed();
        ride.topSpeed = topSpeed();
        figure->Follow(ride);
    }
    if (BicycleTumble* look = look_.get()) {
        look->FollowCrank();
        look->Step(crashed_, leanDegrees(), figure ? figure->rockDegrees(crank_degrees_) : 0.0f,
                   time().delta_time());
    }
    if (figure) {
        figure->StuntPose(stunts_.crouch(), stunts_.weightBack());
        figure->Pose(crank_degrees_, leanDegrees(), steerDegrees());
    }
}

// A crashed bicycle is never left lying: after a moment on its side it is put back on its
// wheels where it fell, so the rider can ride on (a fall off the roofs is the race's reset).
void BicycleController::right_after_crash() {
    if (!crashed_) {
        crashed_for_ = 0.0f;
        return;
    }
    crashed_for_ += time().delta_time();
    if (crashed_for_ >= tuning.righting_delay) {
        crashed_for_ = 0.0f;
        Restart();
    }
}

void BicycleController::update() {
    raise_pending_crash();
}

} // namespace pkg
