#include "packages/bicycle/RiderAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "packages/bicycle/LimbSolver.h"
#include "packages/carcontrol/GroundProbe.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace pkg {

bool RiderAnimation::PlayStunt(std::string_view name) {
    for (const Stunt& stunt : stunts) {
        if (stunt.name != name) {
            continue;
        }
        if (eng::Animator* anim = animator.get()) {
            anim->set_trigger(std::string(stunt.trigger));
        }
        if (stunt.name == "manual") {
            manual_left_ = manualSeconds;
        }
        return true;
    }
    return false;
}

void RiderAnimation::StuntPose(float crouch, float back) {
    eng::Animator* anim = animator.get();
    if (anim != nullptr && crouch < 0.0f && crouch_ >= 0.0f) {
        anim->set_trigger("bunnyHop");
    }
    if (anim != nullptr && back > 0.0f && stunt_back_ <= 0.0f) {
        anim->set_trigger("manual");
    }
    crouch_ = crouch;
    stunt_back_ = back;
}

namespace {

// A joint's rotation from euler angles, turned about Z, then X, then Y as a transform's
// euler angles are, leaving out the axes at zero: most joints bend about one axis, and the
// figure is posed every step, so each sine and cosine saved counts.
glm::quat joint_rotation(glm::vec3 euler_degrees) {
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    if (euler_degrees.y != 0.0f) {
        q = glm::angleAxis(glm::radians(euler_degrees.y), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    if (euler_degrees.x != 0.0f) {
        q = q * glm::angleAxis(glm::radians(euler_degrees.x), glm::vec3(1.0f, 0.0f, 0.0f));
    }
    if (euler_degrees.z != 0.0f) {
        q = q * glm::angleAxis(glm::radians(euler_degrees.z), glm::vec3(0.0f, 0.0f, 1.0f));
    }
    return q;
}

} // namespace

void RiderAnimation::turn(std::size_t joint, const eng::Handle<eng::Transform>& transform,
                          glm::vec3 euler_degrees) {
    // Within a quarter of a degree of its last pose nobody can see the difference.
    if (posed_once_ &&
        glm::all(glm::lessThan(glm::abs(posed_[joint] - euler_degrees), glm::vec3(0.25f)))) {
        return;
    }
    posed_[joint] = euler_degrees;
    if (eng::Transform* t = transform.get()) {
        t->set_local_rotation(joint_rotation(euler_degrees));
    }
}

// Legs follow the crank (each thigh swings with its pedal, half a turn apart; the knee bends
// most on the way up), the arms reach for the bars and push one grip forward with the steer,
// the body bends forward over the bars and back for a manual, and the head stays nearer
// level than the leaning frame. A crouch drops the chest and head (and, on a figure without
// pedal and grip targets, folds hips, knees and elbows); a stretch opens them out.
//
// Out of the saddle the hips rise and go forward over the crank and the chest leans further
// over the bars; a landing's soak drops the hips and folds the chest, so the two-bone reach
// bends the knees and elbows to keep the feet on the pedals and the hands on the grips.
void RiderAnimation::Pose(float crank_degrees, float lean_degrees, float steer_degrees) {
    if (fallen_) {
        GoLimp();
        PlaceFallen(1.0f, false);
        return;
    }
    const float crank = glm::radians(crank_degrees);
    const float back = leanBack();
    const float soak = posture_.absorb();
    const float stand = posture_.stand();
    const float fold = std::min(1.0f, crouch_ + soak);
    if (eng::Transform* hips = pelvis.get()) {
        const glm::vec3 at(0.0f, StandRise * stand - SoakDrop * soak,
                           StandForward * stand - SoakBack * soak);
        if (hips->local_position() != at) {
            hips->set_local_position(at);
        }
    }
    turn(4, torso,
         {35.0f + 20.0f * fold + 15.0f * stand - 45.0f * back, steer_degrees * 0.3f, 0.0f});
    turn(5, head,
         {-25.0f - 10.0f * fold - 15.0f * stand + 30.0f * back, steer_degrees * 0.5f,
          lean_degrees * 0.5f});
    posed_once_ = true;
    if (pedalLeft && pedalRight && gripLeft && gripRight) {
        ReachThePedalsAndGrips();
        return;
    }
    const float hip = 45.0f + 25.0f * fold;
    const float knee = 55.0f + 35.0f * fold;
    const float swing = 28.0f * (1.0f - 0.5f * std::abs(fold));
    turn(0, thighLeft, {-hip - swing * std::sin(crank), 0.0f, 0.0f});
    turn(1, thighRight, {-hip + swing * std::sin(crank), 0.0f, 0.0f});
    turn(2, shinLeft, {knee + 30.0f * std::cos(crank), 0.0f, 0.0f});
    turn(3, shinRight, {knee - 30.0f * std::cos(crank), 0.0f, 0.0f});
    const float reach = -70.0f + 25.0f * back;
    turn(6, upperArmLeft, {reach - steer_degrees * 0.6f, 0.0f, -10.0f});
    turn(7, upperArmRight, {reach + steer_degrees * 0.6f, 0.0f, 10.0f});
    turn(8, forearmLeft, {-20.0f - 25.0f * fold, 0.0f, 0.0f});
    turn(9, forearmRight, {-20.0f - 25.0f * fold, 0.0f, 0.0f});
}

// Bends are in the bicycle's frame (this object's parent): knees forward, elbows out and
// back.
void RiderAnimation::ReachThePedalsAndGrips() {
    const eng::Transform* bike = transform().parent();
    const glm::quat frame = bike ? bike->rotation() : transform().rotation();
    const glm::vec3 up = frame * glm::vec3(0, 1, 0), forward = frame * glm::vec3(0, 0, 1);
    const glm::vec3 right = frame * glm::vec3(1, 0, 0);
    const glm::vec3 ankle = up * AnkleOverPedal;
    Reach(thighLeft, shinLeft, pedalLeft, thighLength, shinLength, ankle,
          forward + up * 0.3f - right * 0.1f);
    Reach(thighRight, shinRight, pedalRight, thighLength, shinLength, ankle,
          forward + up * 0.3f + right * 0.1f);
    Reach(upperArmLeft, forearmLeft, gripLeft, upperArmLength, forearmLength, glm::vec3(0.0f),
          -right * 0.7f - forward * 0.4f - up * 0.3f);
    Reach(upperArmRight, forearmRight, gripRight, upperArmLength, forearmLength, glm::vec3(0.0f),
          right * 0.7f - forward * 0.4f - up * 0.3f);
}

void RiderAnimation::Reach(const eng::Handle<eng::Transform>& upper,
                           const eng::Handle<eng::Transform>& lower,
                           const eng::Handle<eng::Transform>& target, float upper_length,
                           float lower_length, glm::vec3 offset, glm::vec3 bend) {
    eng::Transform* u = upper.get();
    eng::Transform* l = lower.get();
    const eng::Transform* t = target.get();
    if (!u || !l || !t) {
        return;
    }
    const LimbPose pose =
        SolveLimb(u->position(), upper_length, lower_length, t->position() + offset, bend);
    u->set_rotation(pose.upper);
    l->set_rotation(pose.lower);
}

float RiderAnimation::rockDegrees(float crank_degrees) const {
    return RockDegrees * posture_.stand() * std::sin(glm::radians(crank_degrees));
}

std::array<eng::Transform*, 10> RiderAnimation::joints() const {
    return {thighLeft.get(),   thighRight.get(),  shinLeft.get(),     shinRight.get(),
            torso.get(),       head.get(),        upperArmLeft.get(), upperArmRight.get(),
            forearmLeft.get(), forearmRight.get()};
}

void RiderAnimation::Follow(const Ride& ride) {
    if (ride.crashed && !fallen_) {
        Fall(ride.leanDegrees);
    } else if (!ride.crashed && fallen_) {
        GetBackOn();
    }
    const float dt = time().delta_time();
    if (fallen_) {
        const eng::Rigidbody* body = game_object().get_component_in_parent<eng::Rigidbody>();
        const btCollisionObject* own = body ? body->bullet_body() : nullptr;
        eng::PhysicsWorld* physics = world().system<eng::PhysicsWorld>();
        fall_.Advance(dt, [&](glm::vec3 from, glm::vec3 to) -> std::optional<RiderFall::Hit> {
            if (!physics) {
                return std::nullopt;
            }
            const auto hit = cast_ground_ray(physics->bullet_world(), eng::bt::to_bt(from),
                                             eng::bt::to_bt(to), own);
            if (!hit) {
                return std::nullopt;
            }
            return RiderFall::Hit{eng::bt::to_glm(hit->point), eng::bt::to_glm(hit->normal)};
        });
        return;
    }
    posture_.Advance({.airborne = ride.airborne,
                      .verticalSpeed = ride.velocity.y,
                      .pedal = ride.pedal,
                      .speed = ride.speed,
                      .topSpeed = ride.topSpeed,
                      .dt = dt});
    last_ride_ = ride;
}

// Thrown on at the speed the bicycle had the step before it stopped, and off to the side
// away from the one the bicycle goes down on (BicycleTumble's choice), so it does not land
// on him.
void RiderAnimation::Fall(float lean_degrees) {
    fallen_ = true;
    const auto parts = joints();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        limp_from_[i] = parts[i] ? parts[i]->local_rotation() : glm::quat(1, 0, 0, 0);
    }
    if (const eng::Transform* hips = pelvis.get()) {
        const glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), last_ride_.heading);
        const float away = lean_degrees < 0.0f ? 1.0f : -1.0f;
        fall_.Start({hips->position(), hips->rotation()},
                    last_ride_.velocity + right * (away * ThrowAside), last_ride_.heading);
    }
}

void RiderAnimation::GetBackOn() {
    if (!fallen_) {
        return;
    }
    fallen_ = false;
    posture_.Reset();
    posed_once_ = false; // every joint is posed afresh
    if (eng::Transform* hips = pelvis.get()) {
        hips->set_local_position(glm::vec3(0.0f));
        hips->set_local_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    const auto parts = joints();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]) {
            parts[i]->set_local_rotation(limp_from_[i]);
        }
    }
}

// Arms flung out, knees and elbows loose, the head up off the deck.
void RiderAnimation::GoLimp() {
    static constexpr std::array<glm::vec3, 10> limp{{
        {-10.0f, 0.0f, -8.0f},
        {-10.0f, 0.0f, 8.0f},
        {30.0f, 0.0f, 0.0f},
        {20.0f, 0.0f, 0.0f},
        {5.0f, 0.0f, 0.0f},
        {-25.0f, 0.0f, 0.0f},
        {-30.0f, 0.0f, -70.0f},
        {-20.0f, 0.0f, 75.0f},
        {-35.0f, 0.0f, 0.0f},
        {-25.0f, 0.0f, 0.0f},
    }};
    const float x = std::clamp(fall_.seconds() / 0.35f, 0.0f, 1.0f);
    const float share = x * x * (3.0f - 2.0f * x);
    const auto parts = joints();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]) {
            parts[i]->set_local_rotation(glm::slerp(limp_from_[i], joint_rotation(limp[i]), share));
        }
    }
}

void RiderAnimation::PlaceFallen(float alpha, bool drawn) {
    eng::Transform* hips = pelvis.get();
    if (!hips) {
        return;
    }
    const RiderFall::Pose at = fall_.at(alpha);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at.position) * glm::mat4_cast(at.rotation);
    const eng::Rigidbody* body = game_object().get_component_in_parent<eng::Rigidbody>();
    if (drawn && body) {
        // The figure hangs under the bicycle, which is drawn at its own blend: undo that.
        const eng::Transform& bt = body->transform();
        m = bt.local_to_world() * glm::inverse(eng::drawn_matrix(world(), bt)) * m;
    }
    hips->set_position(glm::vec3(m[3]));
    hips->set_rotation(
        glm::quat_cast(glm::mat3(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                                 glm::normalize(glm::vec3(m[2])))));
}

// Placed for the frame's moment: the fall is stepped with the physics, the picture between.
void RiderAnimation::late_update() {
    if (!fallen_) {
        return;
    }
    const eng::PoseInterpolator* poses = world().system<eng::PoseInterpolator>();
    PlaceFallen(poses ? poses->alpha() : 1.0f, true);
}

void RiderAnimation::awake() {
    if (!animator) {
        eng::Animator* own = game_object().get_component<eng::Animator>();
        animator = own ? own : &game_object().add_component<eng::Animator>();
    }
}

void RiderAnimation::fixed_update() {
    const float dt = time().delta_time();
    manual_left_ = std::max(0.0f, manual_left_ - dt);
    weight_back_ = manual_left_ > 0.0f ? 1.0f : 0.0f;
}

} // namespace pkg
