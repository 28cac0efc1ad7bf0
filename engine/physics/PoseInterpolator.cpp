/*
 * Blends the last two stepped poses of each tracked body into the one that is drawn. A physics
 * step moves a track's last pose into previous and stores the new one; after the steps, a single
 * blend factor gives each track a shift in its body's own frame. Looking up a transform applies
 * its body's shift, while looking up a body blends the two stored poses directly. The free
 * functions fall back to the plain transform when the world has no interpolator.
 */
#include "engine/physics/PoseInterpolator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng {
namespace {

glm::mat4 placement(glm::vec3 position, glm::quat rotation) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// A rigid placement's inverse, without a general 4x4 inverse.
glm::mat4 inverse_placement(glm::vec3 position, glm::quat rotation) {
    // The conjugate equals the inverse only for a unit quaternion, so callers must pass a
    // normalized rotation.
    const glm::quat back = glm::conjugate(rotation);
    return glm::mat4_cast(back) * glm::translate(glm::mat4(1.0f), -position);
}

} // namespace

void PoseInterpolator::fixed_step(World& world, float /*dt*/) {
    for (auto& [id, track] : poses_) {
        track.seen = false;
    }
    for (Rigidbody* body : world.find_components<Rigidbody>()) {
        if (!body->enabled() || body->is_kinematic()) {
            continue;
        }
        const Transform& t = body->transform();
        const Pose now{t.position(), t.rotation()};
        auto [it, fresh] = poses_.try_emplace(body->game_object().id());
        Track& track = it->second;
        const bool jumped = glm::length(now.position - track.last.position) > teleport_distance;
        // A new track has no earlier pose, so both ends start equal and it draws without a blend.
        // Moving from x = 0 to x = 6 exceeds 5 and does the same; moving to x = 0.4 keeps 0 as
        // previous.
        track.previous = (fresh || jumped) ? now : track.last;
        track.last = now;
        track.seen = true;
    }
    // Bodies destroyed, disabled or made kinematic were not marked above, so they lose their
    // history and start fresh if they return.
    std::erase_if(poses_, [](const auto& entry) { return !entry.second.seen; });
}

void PoseInterpolator::after_fixed_steps(World& world) {
    alpha_ = alpha(world);
    for (auto& [id, track] : poses_) {
        const glm::vec3 p = glm::mix(track.previous.position, track.last.position, alpha_);
        const glm::quat q = glm::slerp(track.previous.rotation, track.last.rotation, alpha_);
        // With no rotation, previous x = 1, last x = 2 and alpha 0.25, p is 1.25 and the shift is
        // -0.75.
        track.shift = inverse_placement(track.last.position, track.last.rotation) * placement(p, q);
    }
}

glm::mat4 PoseInterpolator::drawn(const Transform& t) const {
    const glm::mat4 placed = t.local_to_world();
    const Rigidbody* body = t.game_object().get_component_in_parent<Rigidbody>();
    if (!body) {
        return placed;
    }
    auto it = poses_.find(body->game_object().id());
    if (it == poses_.end()) {
        return placed;
    }
    const Transform& bt = body->transform();
    const glm::vec3 bp = bt.position();
    const glm::quat bq = bt.rotation();
    // Read right to left: into the body's frame, shifted there, then back out to the world.
    return placement(bp, bq) * it->second.shift * inverse_placement(bp, bq) * placed;
}

std::optional<glm::mat4> PoseInterpolator::drawn(const GameObject& body, float alpha) const {
    auto it = poses_.find(body.id());
    if (it == poses_.end()) {
        return std::nullopt;
    }
    const Track& t = it->second;
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return placement(glm::mix(t.previous.position, t.last.position, a),
                     glm::slerp(t.previous.rotation, t.last.rotation, a));
}

float PoseInterpolator::alpha(const World& world) {
    const Time& time = world.time();
    // Subtract in double before narrowing, as large clock values would lose the small difference
    // in float. With a 0.02 step, 0.01 past gives 0.5.
    const double past = time.time() - time.fixed_time();
    return std::clamp(static_cast<float>(past / time.fixed_delta_time()), 0.0f, 1.0f);
}

glm::mat4 drawn_matrix(const World& world, const Transform& t) {
    const PoseInterpolator* poses = world.system<PoseInterpolator>();
    return poses ? poses->drawn(t) : t.local_to_world();
}

DrawnPose drawn_pose(const World& world, const Transform& t) {
    const PoseInterpolator* poses = world.system<PoseInterpolator>();
    if (!poses) {
        return {t.position(), t.rotation()};
    }
    const glm::mat4 m = poses->drawn(t);
    // Rigid placements only (scale is not carried): the rotation is read off the axes.
    const glm::mat3 axes(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                         glm::normalize(glm::vec3(m[2])));
    return {glm::vec3(m[3]), glm::quat_cast(axes)};
}

} // namespace eng
