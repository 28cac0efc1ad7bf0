#include "packages/bicycle/BicyclePhysics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/bicycle/BicycleFactory.h"
#include "packages/carcontrol/GroundProbe.h"
#include "packages/carcontrol/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace pkg {

namespace {

constexpr float kGravity = 9.81f;

float deg(float degrees) {
    return degrees * 0.0174532925f;
}

float sign(float x) {
    return x < 0.0f ? -1.0f : 1.0f;
}

glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

} // namespace

// The body's pose and the ground-aligned axes that steering and balance work in.
struct BicyclePhysics::Frame {
    btVector3 position;
    btMatrix3x3 basis;
    btVector3 forward, up, right; // body axes in the world
    btVector3 normal;             // ground normal (world up in the air)
    btVector3 heading;            // forward flattened onto the ground
    btVector3 side;               // right on the ground
    bool front = false, rear = false;
};

BicyclePhysics::BicyclePhysics(BicycleController& owner, eng::PhysicsWorld& physics)
    : owner_(&owner), physics_(&physics) {
    const BicycleTuning& t = owner.tuning;
    // The springs' tops: where, at rest load, each wheel's axle sits (the wheel objects),
    // raised by the spring's free length less its compression under half the weight.
    const float rest_compression = kGravity / (2.0f * t.suspension_stiffness);
    const float raise = t.suspension_length - rest_compression;
    const float axle_y = t.wheel_radius - t.centre_of_mass_height;
    const float half_base = t.wheelbase * 0.5f;
    hardpoints_[kFront] = btVector3(0.0f, axle_y + raise, half_base);
    hardpoints_[kRear] = btVector3(0.0f, axle_y + raise, -half_base);
    const char* names[2] = {"wheel_front", "wheel_rear"};
    for (int i = 0; i < 2; ++i) {
        if (const eng::Transform* wheel = FindBicyclePart(owner.transform(), names[i])) {
            const glm::vec3 p = wheel->local_position();
            hardpoints_[static_cast<std::size_t>(i)] = btVector3(p.x, p.y + raise, p.z);
        }
    }
    physics_->bullet_world().addAction(this);
}

BicyclePhysics::~BicyclePhysics() {
    physics_->bullet_world().removeAction(this);
}

void BicyclePhysics::forgetMotion() {
    has_last_ = false;
    steer_ = 0.0f;
    yaw_rate_ = 0.0f;
}

void BicyclePhysics::set_inertia(btRigidBody& body) const {
    const BicycleTuning& t = owner_->tuning;
    // Body axes: x right (pitch), y up (yaw), z forward (roll).
    const btVector3 inv(1.0f / t.pitch_inertia, 1.0f / t.yaw_inertia, 1.0f / t.roll_inertia);
    if ((body.getInvInertiaDiagLocal() - inv).length2() > 1e-12f) {
        body.setMassProps(1.0f / body.getInvMass(),
                          btVector3(t.pitch_inertia, t.yaw_inertia, t.roll_inertia));
        body.updateInertiaTensor();
    }
}

void BicyclePhysics::updateAction(btCollisionWorld* world, btScalar dt) {
    eng::Rigidbody* rigidbody = owner_->body_.get();
    btRigidBody* body = rigidbody ? rigidbody->bullet_body() : nullptr;
    if (!body || !body->isInWorld() || dt <= 0.0f) {
        return;
    }
    if (body->isStaticOrKinematicObject()) {
        // Frozen by the race (kinematic): nothing to ride, and it stands still.
        forward_speed_ = 0.0f;
        contacts_ = {};
        has_last_ = false;
        return;
    }
    set_inertia(*body);

    Frame f;
    const btTransform& pose = body->getWorldTransform();
    f.position = pose.getOrigin();
    f.basis = pose.getBasis();
    f.right = f.basis.getColumn(0);
    f.up = f.basis.getColumn(1);
    f.forward = f.basis.getColumn(2);

    // A script moved the bicycle (a reset): whatever happened before does not carry over.
    if (has_last_) {
        const float allowed = 1.0f + last_velocity_.length() * dt;
        if ((f.position - expected_position_).length() > allowed) {
            owner_->righted_by_script();
            forgetMotion();
        }
    }

    probe_wheels(*world, *body, f, dt);
    f.front = contacts_[kFront].grounded;
    f.rear = contacts_[kRear].grounded;
    btVector3 normal(0.0f, 0.0f, 0.0f);
    for (const eng::WheelContact& c : contacts_) {
        if (c.grounded) {
            normal += btVector3(c.normal.x, c.normal.y, c.normal.z);
        }
    }
    f.normal = normal.length2() > 1e-6f ? normal.normalized() : btVector3(0.0f, 1.0f, 0.0f);
    btVector3 heading = f.forward - f.normal * f.forward.dot(f.normal);
    if (heading.length2() < 1e-6f) {
        heading = f.normal.cross(f.right); // pointing straight up or down: use the frame's side
    }
    f.heading = heading.normalized();
    f.side = f.normal.cross(f.heading);
    lean_ = std::atan2(f.up.dot(f.side), f.up.dot(f.normal));

    if (!owner_->crashed() && check_crash(*body)) {
        owner_->crash();
    }
    if (!owner_->crashed()) {
        if (f.front || f.rear) {
            drive(*body, f, dt);
            balance(*body, f, dt);
        } else {
            balance_in_air(*body, f, dt);
        }
        manual(*body, f, dt);
    }
    centre_of_mass(*body, f, dt);

    forward_speed_ = body->getLinearVelocity().dot(f.heading);
    last_velocity_ = body->getLinearVelocity();
    expected_position_ = f.position + last_velocity_ * dt;
    has_last_ = true;
}

void BicyclePhysics::probe_wheels(btCollisionWorld& world, btRigidBody& body, const Frame& f,
                                  float dt) {
    const BicycleTuning& t = owner_->tuning;
    const float mass = 1.0f / body.getInvMass();
    const float reach = t.suspension_length + t.wheel_radius;
    std::array<btVector3, 2> tops;
    std::array<btVector3, 2> ends;
    for (std::size_t i = 0; i < 2; ++i) {
        tops[i] = f.position + f.basis * hardpoints_[i];
        ends[i] = tops[i] - f.up * reach;
    }
    const auto hits = cast_ground_rays(world, tops, ends, &body);
    for (std::size_t i = 0; i < 2; ++i) {
        eng::WheelContact& contact = contacts_[i];
        const auto& hit = hits[i];
        contact = eng::WheelContact{};
        if (!hit) {
            compression_[i] = 0.0f;
            continue;
        }
        const float length = hit->distance - t.wheel_radius;
        float compression = t.suspension_length - std::max(0.0f, length);
        const btVector3 arm = hit->point - f.position;
        const btVector3 point_velocity = body.getVelocityInLocalPoint(arm);
        const float closing = -point_velocity.dot(f.up);
        float force =
            mass * (t.suspension_stiffness * compression + t.suspension_damping * closing);
        force = std::max(0.0f, force);
        if (length < 0.0f) {
            // Bottomed out: the tyre stops the frame closing on the ground (this wheel's
            // half of it) and pushes back, stiffly but only over its first few centimetres,
            // so a wheel found deep in the ground does not throw the bicycle up.
            force = std::max(force, 0.5f * mass * std::max(0.0f, closing) / dt) +
                    mass * t.suspension_stiffness * 20.0f * std::min(-length, 0.03f);
        }
        body.applyImpulse(hit->normal * (force * dt), arm);
        compression_[i] = compression;

        contact.grounded = true;
        contact.point = to_glm(hit->point);
        contact.normal = to_glm(hit->normal);
        contact.collider = hit->collider;
        const btVector3 along = (f.forward - hit->normal * f.forward.dot(hit->normal)).normalized();
        const btVector3 across = hit->normal.cross(along);
        const float roll = point_velocity.dot(along);
        const float slide = point_velocity.dot(across);
        contact.sideways_slip = slide / std::max(1.0f, std::abs(roll));
        // A braked rear wheel is locked: it slides along the ground at the bicycle's speed.
        contact.forward_slip =
            (i == kRear && command.brake && std::abs(roll) > 0.5f) ? -sign(roll) : 0.0f;
    }
}

bool BicyclePhysics::check_crash(const btRigidBody& body) const {
    const BicycleTuning& t = owner_->tuning;
    if (std::abs(lean_) > deg(t.crash_lean_degrees)) {
        return true;
    }
    if (!has_last_) {
        return false;
    }
    const btVector3 change = body.getLinearVelocity() - last_velocity_;
    const btVector3 level = change - btVector3(0, 1, 0) * change.y();
    return level.length() > t.crash_impact_speed || std::abs(change.y()) > t.crash_landing_speed;
}

void BicyclePhysics::drive(btRigidBody& body, const Frame& f, float dt) {
    const BicycleTuning& t = owner_->tuning;
    const float mass = 1.0f / body.getInvMass();
    const float top = owner_->topSpeed();
    const float v = body.getLinearVelocity().dot(f.heading);

    // A hard turn asks the tyres for more than they hold: they scrub the speed down towards
    // the corner speed, so a rider who keeps pedalling through a full-lock turn still makes
    // it (the lock narrows with speed, so the turn tightens as the speed falls).
    const float steer = std::min(1.0f, std::abs(command.steer));
    const float corner = std::min(top, t.corner_speed);
    const float cap = top - (top - corner) * steer * steer;

    float dv = 0.0f;
    if (f.rear && command.brake) {
        dv = -sign(v) * std::min(std::abs(v), t.brake_deceleration * dt);
    } else if (f.rear && command.throttle > 0.0f && v < cap) {
        dv = std::min(owner_->pedalAcceleration() * command.throttle * dt, cap - v);
    } else if (command.throttle <= 0.0f) {
        dv = -sign(v) * std::min(std::abs(v), t.rolling_resistance * dt);
    }
    if (f.front && v + dv > cap) {
        dv -= std::min(v + dv - cap, t.turn_scrub * steer * dt);
    }
    if (v + dv > top) {
        dv -= (v + dv - top) * std::min(1.0f, 2.0f * dt); // downhill: ease back to the top speed
    }
    body.applyCentralImpulse(f.heading * (mass * dv));

    // Sideways grip at each tyre: the share of the slide the rubber takes out this step.
    const float grip = std::min(1.0f, t.lateral_grip * dt);
    for (std::size_t i = 0; i < 2; ++i) {
        if (!contacts_[i].grounded) {
            continue;
        }
        const glm::vec3 p = contacts_[i].point;
        const btVector3 arm = btVector3(p.x, p.y, p.z) - f.position;
        const float slide = body.getVelocityInLocalPoint(arm).dot(f.side);
        body.applyImpulse(f.side * (-slide * grip * mass * 0.5f), arm);
    }
}

void BicyclePhysics::balance(btRigidBody& body, const Frame& f, float dt) {
    const BicycleTuning& t = owner_->tuning;
    const float v = body.getLinearVelocity().dot(f.heading);

    // Handlebar: the lock narrows with speed so the turn's sideways pull stays bounded.
    const float lock =
        std::min(deg(t.max_steer_degrees),
                 std::atan(t.max_lateral_acceleration * t.wheelbase / std::max(v * v, 1e-3f)));
    const float wanted = std::clamp(command.steer, -1.0f, 1.0f) * lock;
    steer_ += (wanted - steer_) * std::min(1.0f, owner_->steerRate() * dt);
    steer_ = std::clamp(steer_, -lock, lock);

    // Yaw follows the kinematic bicycle while the front tyre is down.
    btVector3 w = body.getAngularVelocity();
    if (f.front) {
        yaw_rate_ = v * std::tan(steer_) / t.wheelbase;
        w += f.normal * (yaw_rate_ - w.dot(f.normal));
    } else {
        yaw_rate_ = w.dot(f.normal);
    }

    // Lean into the turn as far as its sideways pull needs, held by a PD roll torque.
    const float max_lean = deg(t.max_lean_degrees);
    float target = std::atan(v * yaw_rate_ / kGravity) + command.leanShift * deg(10.0f);
    target = std::clamp(target, -max_lean, max_lean);
    const float gain = command.esp ? t.esp_gain : 1.0f;
    const float roll_rate = -w.dot(f.heading); // leaning right turns about -heading
    const float accel = gain * (t.lean_kp * (target - lean_) - t.lean_kd * roll_rate);
    w -= f.heading * (accel * dt);

    // With both tyres down the frame follows the ground's slope: a damped pitch towards it,
    // so rolling onto a ramp at speed does not throw the nose up and off the ramp's face.
    if (f.front && f.rear && command.weightBack <= 0.0f) {
        const btVector3 pitch_axis = f.normal.cross(f.heading).normalized();
        const float pitch = std::asin(std::clamp(f.forward.dot(f.normal), -1.0f, 1.0f));
        const float rate = -w.dot(pitch_axis);
        w += pitch_axis * ((t.ground_pitch_kp * pitch + t.ground_pitch_kd * rate) * dt);
    }
    body.setAngularVelocity(w);
}

void BicyclePhysics::balance_in_air(btRigidBody& body, const Frame& f, float dt) {
    const BicycleTuning& t = owner_->tuning;
    btVector3 w = body.getAngularVelocity();
    const float gain = t.air_balance * (command.esp ? t.esp_gain : 1.0f);
    const float lean_target = std::clamp(command.steer, -1.0f, 1.0f) * deg(t.air_lean_degrees);
    const float roll_rate = -w.dot(f.heading);
    const float roll = gain * (t.lean_kp * (lean_target - lean_) - t.lean_kd * roll_rate);
    w -= f.heading * (roll * dt);

    // Pitch: nose up is a turn about -right. The rider levels the bicycle for the landing,
    // shifted fore or aft by the weight shift.
    const btVector3 level_right = btVector3(0, 1, 0).cross(f.heading).normalized();
    const float pitch = std::asin(std::clamp(f.forward.y(), -1.0f, 1.0f));
    const float pitch_target = -command.pitchShift * deg(t.air_pitch_degrees);
    const float pitch_rate = -w.dot(level_right);
    const float nose = t.air_pitch_kp * (pitch_target - pitch) - t.air_pitch_kd * pitch_rate;
    w -= level_right * (nose * dt);
    // The rider holds the bars straight: the frame does not slew round in the air (the roll
    // and pitch of a pitched frame would otherwise leak into a yaw), so it lands on its line.
    const btVector3 up(0, 1, 0);
    w -= up * (w.dot(up) * std::min(1.0f, t.air_yaw_damping * dt));
    steer_ += (0.0f - steer_) * std::min(1.0f, owner_->steerRate() * dt);
    yaw_rate_ = w.dot(btVector3(0, 1, 0));
    body.setAngularVelocity(w);
}

void BicyclePhysics::manual(btRigidBody& body, const Frame& f, float dt) {
    const BicycleTuning& t = owner_->tuning;
    if (command.weightBack <= 0.0f || !f.rear) {
        return;
    }
    btVector3 w = body.getAngularVelocity();
    const btVector3 pitch_axis = f.normal.cross(f.heading).normalized();
    const float pitch = std::asin(std::clamp(f.forward.dot(f.normal), -1.0f, 1.0f));
    const float target = command.weightBack * deg(t.manual_pitch_degrees);
    const float rate = -w.dot(pitch_axis);
    const float accel = t.manual_kp * (target - pitch) - t.manual_kd * rate;
    w -= pitch_axis * (accel * dt);
    body.setAngularVelocity(w);
}

void BicyclePhysics::centre_of_mass(btRigidBody& body, const Frame& f, float dt) const {
    // The body turns about its origin; weight carried off it (the crank's sway of the
    // marker) is felt as gravity's torque about the origin.
    const btVector3 offset = f.basis * command.centreOfMass;
    if (offset.length2() < 1e-10f) {
        return;
    }
    const float mass = 1.0f / body.getInvMass();
    const btVector3 weight = body.getGravity() * mass;
    body.applyTorqueImpulse(offset.cross(weight) * dt);
}

} // namespace pkg
