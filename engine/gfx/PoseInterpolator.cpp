/*
 * Remembers two stepped poses for each dynamic body and blends them into a matrix for drawing.
 * fixed_step shifts the poses along once per physics step; a drawing pass then takes alpha for the
 * frame and hands it to drawn for each object.
 */
#include "engine/gfx/PoseInterpolator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng {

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
        // Keyed by the game object's id, not the body's, because drawn looks it up by object.
        auto [it, fresh] = poses_.try_emplace(body->game_object().id());
        Track& track = it->second;
        const bool jumped = glm::length(now.position - track.last.position) > teleport_distance;
        // Must run before `last` is overwritten. With both poses equal, a new or teleported body
        // is drawn at `now` for any alpha.
        track.previous = (fresh || jumped) ? now : track.last;
        track.last = now;
        track.seen = true;
    }
    // Bodies that vanished, were disabled or became kinematic lose their track, and start afresh
    // if they return.
    std::erase_if(poses_, [](const auto& entry) { return !entry.second.seen; });
}

std::optional<glm::mat4> PoseInterpolator::drawn(const GameObject& body, float alpha) const {
    auto it = poses_.find(body.id());
    if (it == poses_.end()) {
        return std::nullopt;
    }
    const Track& t = it->second;
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    const glm::vec3 p = glm::mix(t.previous.position, t.last.position, a);
    const glm::quat q = glm::slerp(t.previous.rotation, t.last.rotation, a);
    // Holds rotation and translation only; the object's scale is not in it.
    return glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(q);
}

float PoseInterpolator::alpha(const World& world) {
    const Time& time = world.time();
    // With steps of 0.02, a frame clock 0.005 past the last step gives 0.25.
    const double past = time.time() - time.fixed_time();
    return std::clamp(static_cast<float>(past / time.fixed_delta_time()), 0.0f, 1.0f);
}

} // namespace eng
