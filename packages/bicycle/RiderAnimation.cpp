#include "packages/bicycle/RiderAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "packages/bicycle/LimbSolver.h"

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
void RiderAnimation::Pose(float crank_degrees, float lean_degrees, float steer_degrees) {
    const float crank = glm::radians(crank_degrees);
    const float back = leanBack();
    const float fold = crouch_;
    turn(4, torso, {35.0f + 20.0f * fold - 45.0f * back, steer_degrees * 0.3f, 0.0f});
    turn(5, head,
         {-25.0f - 10.0f * fold + 30.0f * back, steer_degrees * 0.5f, lean_degrees * 0.5f});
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
