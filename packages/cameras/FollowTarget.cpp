#include "packages/cameras/FollowTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCast.h"

#include <algorithm>
#include <cmath>

namespace pkg {

namespace {

constexpr float kPi = 3.14159265359f;

float wrap_angle(float radians) {
    radians = std::fmod(radians + kPi, 2.0f * kPi);
    if (radians < 0.0f) {
        radians += 2.0f * kPi;
    }
    return radians - kPi;
}

glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

glm::vec3 along(float heading) {
    return {std::sin(heading), 0.0f, std::cos(heading)};
}

// Ease by `rate` (1/s) over `dt`: the share of the way to close this frame.
float ease(float rate, float dt) {
    return 1.0f - std::exp(-rate * dt);
}

// A critically damped spring of `rate` (1/s) carrying `value` and its speed toward `goal`;
// exact for any frame length, so the camera eases alike at 30 and at 144 frames a second.
void spring(float& value, float& speed, float goal, float rate, float dt) {
    const float x = value - goal;
    const float decay = std::exp(-rate * dt);
    const float b = speed + rate * x;
    value = goal + (x + b * dt) * decay;
    speed = (speed - rate * b * dt) * decay;
}

const eng::Rigidbody* body_of(const eng::Transform& t) {
    return t.game_object().get_component_in_parent<eng::Rigidbody>();
}

} // namespace

void FollowTarget::SnapToTarget() {
    placed_ = false;
}

float FollowTarget::wanted_heading(const eng::Transform& followed, glm::vec3 nose) const {
    const float by_nose = std::atan2(nose.x, nose.z);
    const eng::Rigidbody* body = body_of(followed);
    if (body == nullptr) {
        return by_nose;
    }
    const glm::vec3 moving = flat(body->linear_velocity());
    // Slow, or rolling back: the nose says where the rider looks.
    if (glm::length(moving) < headingBySpeedBelow || glm::dot(moving, nose) <= 0.0f) {
        return by_nose;
    }
    return std::atan2(moving.x, moving.z);
}

float FollowTarget::clear_reach(const eng::Transform& followed, glm::vec3 from,
                                glm::vec3 to) const {
    const auto* physics = world().system<eng::PhysicsWorld>();
    const float length = glm::length(to - from);
    if (physics == nullptr || length < 1e-4f) {
        return 1.0f;
    }
    const auto hit = eng::sphere_cast(*physics, from, to, wallMargin, body_of(followed));
    return hit ? std::clamp(hit->distance / length, 0.0f, 1.0f) : 1.0f;
}

void FollowTarget::late_update() {
    const eng::Transform* followed = target.get();
    if (!followed) {
        return;
    }
    const float dt = time().delta_time();
    // Follow the rider as drawn this frame, not as the last physics step left it.
    const eng::DrawnPose rider = eng::drawn_pose(world(), *followed);
    glm::vec3 nose = flat(rider.forward());
    nose = glm::length(nose) > 1e-4f ? glm::normalize(nose) : glm::vec3(0.0f, 0.0f, 1.0f);
    const float goal = wanted_heading(*followed, nose);
    // A reset or a spawn puts the rider far from where the rig last saw them.
    if (placed_ &&
        glm::length(rider.position - last_seen_) > eng::PoseInterpolator::teleport_distance) {
        placed_ = false;
    }
    if (!placed_) {
        heading_ = goal;
        height_ = rider.position.y;
        climb_ = 0.0f;
        reach_ = 1.0f;
    } else {
        heading_ = wrap_angle(heading_ + wrap_angle(goal - heading_) * ease(headingRate, dt));
        spring(height_, climb_, rider.position.y, heightRate, dt);
        // Never so far behind in height that a fall or a jump leaves the picture.
        const float lag = height_ - rider.position.y;
        if (std::abs(lag) > maxHeightLag) {
            height_ = rider.position.y + std::copysign(maxHeightLag, lag);
        }
    }
    last_seen_ = rider.position;

    const glm::vec3 way = along(heading_);
    const eng::Rigidbody* body = body_of(*followed);
    const float speed = body ? glm::length(flat(body->linear_velocity())) : 0.0f;
    const glm::vec3 eye_on_rider = rider.position + glm::vec3(0.0f, lookHeight, 0.0f);
    const glm::vec3 look = eye_on_rider + way * std::min(speed * lookAhead, maxLookAhead);
    const glm::vec3 pivot{rider.position.x, height_, rider.position.z};
    const glm::vec3 wanted = pivot - way * distance + glm::vec3(0.0f, height, 0.0f);

    // In front of walls at once; back out to the full distance gently.
    const float clear = clear_reach(*followed, eye_on_rider, wanted);
    reach_ = clear < reach_ ? clear : reach_ + (clear - reach_) * ease(positionRate, dt);
    eng::Transform& own = transform();
    own.set_position(eye_on_rider + (wanted - eye_on_rider) * reach_);
    own.look_at(look); // world up: the horizon stays level
    placed_ = true;
}

} // namespace pkg
