#include "packages/bicycle/RiderFall.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pkg {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// A surface at least this level is ground to lie on; steeper is a wall.
constexpr float kGroundNormalY = 0.6f;
// Sliding on the deck: m/s lost each second.
constexpr float kSlideFriction = 6.0f;
constexpr float kSettleSeconds = 0.25f;
// How far the hips stay off a wall the figure meets in the air.
constexpr float kWallClearance = 0.35f;
// From the hips to the helmet's top and to the soles.
constexpr float kHeadReach = 0.95f, kFeetReach = 0.88f;
// The knees, flying, about this far below the hips.
constexpr float kKneesBelow = 0.5f;

// Face down, head the way it was going: the figure's up along the heading, its front down.
glm::quat lying_along(glm::vec3 heading) {
    const glm::vec3 y = heading;
    const glm::vec3 z = -kUp;
    return glm::quat_cast(glm::mat3(glm::cross(y, z), y, z));
}

glm::vec3 level(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// How high the hips must be over the deck so that no part of the figure turned this way
// is in it: the helmet's top, the feet and the flung-out hands, in the figure's frame.
float clearance(const glm::quat& rotation) {
    constexpr glm::vec3 ends[] = {{0.0f, kHeadReach, 0.0f},
                                  {0.0f, -kFeetReach, 0.05f},
                                  {-0.75f, 0.35f, 0.0f},
                                  {0.75f, 0.35f, 0.0f}};
    float below = 0.0f;
    for (const glm::vec3& end : ends) {
        below = std::max(below, -(rotation * end).y + 0.05f);
    }
    return std::max(RiderFall::LyingHeight, below);
}

} // namespace

void RiderFall::Start(const Pose& from, glm::vec3 velocity, glm::vec3 heading) {
    *this = RiderFall{};
    previous_ = last_ = from;
    flying_ = from.rotation;
    heading = level(heading);
    heading_ = glm::dot(heading, heading) > 1e-6f ? glm::normalize(heading) : glm::vec3(0, 0, 1);
    // Thrown up and over the bars, keeping most of the speed the bicycle lost.
    velocity_ = velocity * 0.8f + kUp * 1.5f;
    spin_axis_ = glm::cross(kUp, heading_);
    spin_ = std::clamp(glm::length(level(velocity)) * 0.7f, 2.0f, 7.0f);
}

void RiderFall::Land(const Hit& hit) {
    last_.position = hit.point + hit.normal * clearance(flying_);
    velocity_ = level(velocity_) * 0.5f;
    lying_ = true;
    settle_ = 0.0f;
}

void RiderFall::Advance(float dt, const Ray& ray) {
    previous_ = last_;
    seconds_ += dt;
    if (!lying_) {
        velocity_ -= kUp * (Gravity * dt);
        const glm::vec3 step = velocity_ * dt;
        const float length = glm::length(step);
        const glm::vec3 from = last_.position;
        const float reach = std::max(LyingHeight, step.y < 0.0f ? clearance(flying_) : 0.0f);
        auto hit =
            length > 1e-6f ? ray(from, from + step * ((length + reach) / length)) : std::nullopt;
        // The legs hang below the hips: a parapet they would meet stops the figure too.
        const glm::vec3 across = level(step);
        if (const float wide = glm::length(across); !hit && wide > 1e-6f) {
            const glm::vec3 knees = from - kUp * kKneesBelow;
            if (auto low = ray(knees, knees + across * ((wide + kWallClearance) / wide));
                low && low->normal.y < kGroundNormalY) {
                low->point += kUp * kKneesBelow;
                hit = low;
            }
        }
        if (hit && hit->normal.y >= kGroundNormalY) {
            Land(*hit);
        } else if (hit) {
            // A wall: the speed into it is gone, the fall down it goes on.
            const float into = glm::dot(velocity_, hit->normal);
            velocity_ -= hit->normal * std::min(0.0f, into);
            const glm::vec3 off = hit->point + hit->normal * kWallClearance;
            last_.position = {off.x, from.y + step.y, off.z};
            spin_ *= -0.3f; // knocked back off it
            // Down the wall it ends lying with its feet to it, not its head in it.
            if (const glm::vec3 away = level(hit->normal); glm::dot(away, away) > 1e-4f) {
                heading_ = glm::normalize(away);
            }
        } else {
            last_.position += step;
        }
        flying_ = glm::angleAxis(spin_ * dt, spin_axis_) * flying_;
        last_.rotation = flying_;
        KeepOutOfWalls(ray);
        return;
    }

    const float speed = glm::length(velocity_);
    if (speed > 1e-6f) {
        velocity_ *= std::max(0.0f, speed - kSlideFriction * dt) / speed;
    }
    const glm::vec3 step = velocity_ * dt;
    if (glm::dot(step, step) > 1e-10f) {
        const float length = glm::length(step);
        if (ray(last_.position, last_.position + step * ((length + LyingHeight) / length))) {
            velocity_ = glm::vec3(0.0f); // slid into a wall or a box
        } else {
            last_.position += step;
        }
    }
    settle_ = std::min(1.0f, settle_ + dt / kSettleSeconds);
    last_.rotation =
        glm::slerp(flying_, lying_along(heading_), glm::smoothstep(0.0f, 1.0f, settle_));
    // The deck under the hips, or none: slid off its edge, the fall goes on.
    const float high = clearance(last_.rotation);
    const auto ground = ray(last_.position + kUp * 0.5f, last_.position - kUp * (high + 0.3f));
    if (ground && ground->normal.y >= kGroundNormalY) {
        last_.position.y = ground->point.y + high;
        KeepOutOfWalls(ray);
    } else {
        lying_ = false;
        flying_ = last_.rotation;
    }
}

// Lying along the deck the head and the feet reach out from the hips: a wall or a box
// there pushes the figure back off it.
void RiderFall::KeepOutOfWalls(const Ray& ray) {
    const glm::vec3 along = level(last_.rotation * kUp);
    const float length = glm::length(along);
    if (length < 0.05f) {
        return; // upright or head down: nothing reaches out sideways
    }
    const glm::vec3 head = along / length;
    for (const auto& [direction, reach] :
         {std::pair{head, kHeadReach * length}, std::pair{-head, kFeetReach * length}}) {
        const glm::vec3 from = last_.position;
        if (const auto hit = ray(from, from + direction * reach)) {
            last_.position -= direction * (reach - glm::distance(from, hit->point));
        }
    }
}

RiderFall::Pose RiderFall::at(float alpha) const {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return {glm::mix(previous_.position, last_.position, a),
            glm::slerp(previous_.rotation, last_.rotation, a)};
}

} // namespace pkg
