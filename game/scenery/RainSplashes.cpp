/*
 * Simulates rain hits as a list of short-lived splashes and draws them as one mesh. Each update
 * ages the list, removes finished entries, casts a ray for each drop the elapsed time owes, then
 * rebuilds the geometry from what is left. The list links the two halves: land appends to it and
 * rebuild reads it. awake has to run first, because it sets up the mesh that the later steps use
 * without checking.
 */
#include "game/scenery/RainSplashes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/QualityManager.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr int RingSegments = 10;
constexpr int Droplets = 4;
constexpr float Lift = 0.015f; // the ring lies this far over the surface, metres
constexpr float Gravity = 9.8f;
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};

// A quad of four corners, with the up normal (so the drops are lit like the ground).
void Quad(eng::Mesh& m, const glm::vec3 (&corner)[4], float alpha) {
    const auto v = static_cast<std::uint32_t>(m.positions.size());
    for (const glm::vec3& c : corner) {
        m.positions.push_back(c);
        m.normals.push_back(Up);
        m.colors.push_back({1.0f, 1.0f, 1.0f, alpha});
    }
    // The corners must come in order round the edge, as the two triangles share the diagonal from
    // the first corner to the third.
    m.triangles.insert(m.triangles.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
}

} // namespace

void RainSplashes::awake() {
    random_.reseed(seed);
    auto* renderer = game_object().get_component<eng::MeshRenderer>();
    // The mesh exists even without a renderer, since update and rebuild dereference it either way.
    mesh_ = renderer && renderer->mesh ? renderer->mesh : std::make_shared<eng::Mesh>();
    if (renderer) {
        renderer->shape = eng::MeshShape::Custom;
        renderer->mesh = mesh_;
        renderer->cast_shadows = false;
    }
}

void RainSplashes::land(glm::vec3 eye, float heading) {
    const auto* physics = world().system<eng::PhysicsWorld>();
    if (physics == nullptr) {
        return;
    }
    const float turn = heading + glm::radians(random_.range(-spread, spread));
    const float n2 = nearest * nearest, f2 = farthest * farthest;
    // Drawing the squared distance and taking its root spreads drops evenly over the ground
    // instead of crowding them near the camera. With 1.5 and 13 the draw runs from 2.25 to 169; a
    // middle draw of 85.6 lands about 9.25 m away.
    const float reach = std::sqrt(random_.range(std::min(n2, f2), std::max(n2, f2)));
    // Drawn before the ray is cast, so a drop that misses uses up as many random numbers as one
    // that lands.
    const float crown = random_.range(0.0f, 6.2831853f);
    const glm::vec3 from =
        eye + glm::vec3(std::sin(turn) * reach, castHeight, std::cos(turn) * reach);
    const auto hit = physics->raycast(from, -Up, castHeight + 400.0f);
    // A unit normal with y of 0.5 belongs to a slope of 60 degrees; steeper surfaces get no
    // splash. This limit also keeps the cross product in rebuild away from zero length.
    if (!hit || hit->normal.y < 0.5f) {
        return; // between the roofs, or on a wall
    }
    const eng::Collider* collider = hit->collider.get();
    if (collider == nullptr || collider->attached_rigidbody() != nullptr) {
        return; // something that moves: the rider, a car
    }
    splashes_.push_back({hit->point, hit->normal, 0.0f, crown});
}

void RainSplashes::rebuild(glm::vec3 eye) {
    eng::Mesh& m = *mesh_;
    m.clear();
    for (const Splash& s : splashes_) {
        const float t = std::clamp(s.age / lifetime, 0.0f, 1.0f);
        const float fade = (1.0f - t) * std::sqrt(1.0f - t);
        // The ring spreads fast, then slows; it thins as it goes.
        const float outer = ringSize * (0.15f + 0.85f * (1.0f - (1.0f - t) * (1.0f - t)));
        // The inner edge moves from 55% to 85% of the outer radius. Halfway through a default
        // splash the outer radius is 0.315 m and the inner about 0.22 m.
        const float inner = outer * (0.55f + 0.3f * t);
        const glm::vec3 c = s.at + s.normal * Lift;
        // The ring lies in the surface (a ramp's slope too).
        const glm::vec3 u = glm::normalize(glm::cross(s.normal, glm::vec3(0.0f, 0.0f, 1.0f)));
        const glm::vec3 w = glm::cross(u, s.normal);
        for (int i = 0; i < RingSegments; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / RingSegments;
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / RingSegments;
            const glm::vec3 d0 = u * std::cos(a0) + w * std::sin(a0);
            const glm::vec3 d1 = u * std::cos(a1) + w * std::sin(a1);
            Quad(m, {c + d0 * inner, c + d0 * outer, c + d1 * outer, c + d1 * inner}, 0.85f * fade);
        }
        // The crown: droplets thrown up and out, falling back within the splash's first
        // two thirds; upright quads turned to the camera.
        const float fly = s.age;
        // Height of a throw at 1.8 m/s: it peaks near 0.18 s at about 0.17 m and is back at the
        // surface after about 0.37 s.
        const float rise = 1.8f * fly - 0.5f * Gravity * fly * fly;
        // Skips just the crown, as the ring is already in the mesh. The age test lets a splash
        // born this frame, whose rise is still 0, show its droplets.
        if (rise <= 0.0f && fly > 0.0f) {
            continue;
        }
        glm::vec3 side = glm::cross(Up, s.at - eye);
        // A splash straight below or above the eye gives a cross product near zero, which can't be
        // normalized, so a fixed sideways direction stands in.
        side = glm::length(side) > 1e-3f ? glm::normalize(side) * 0.03f : glm::vec3(0.03f, 0, 0);
        for (int i = 0; i < Droplets; ++i) {
            const float a = s.heading + 6.2831853f * static_cast<float>(i) / Droplets;
            const glm::vec3 p = c +
                                glm::vec3(std::cos(a), 0.0f, std::sin(a)) * (0.05f + 0.6f * fly) +
                                Up * std::max(rise, 0.0f);
            const glm::vec3 tall = Up * 0.05f;
            Quad(m, {p - side - tall, p + side - tall, p + side + tall, p - side + tall},
                 0.9f * fade);
        }
    }
    m.mark_changed();
}

void RainSplashes::update() {
    if (static_cast<int>(QualityManager::quality) < ShowsFrom) {
        if (!splashes_.empty() || !mesh_->triangles.empty()) {
            splashes_.clear();
            mesh_->clear();
        }
        return;
    }
    const float dt = time().delta_time();
    for (Splash& s : splashes_) {
        s.age += dt;
    }
    std::erase_if(splashes_, [this](const Splash& s) { return s.age >= lifetime; });
    const eng::Camera* eye = camera.get();
    // Without a camera no drops land, but the splashes already there still age and fade out.
    if (eye == nullptr) {
        rebuild(glm::vec3(0.0f));
        return;
    }
    const eng::Transform& view = eye->transform();
    const glm::vec3 ahead = view.forward();
    const float heading = std::atan2(ahead.x, ahead.z);
    due_ += std::max(perSecond, 0.0f) * dt;
    // Whole drops land now and the fraction carries over, so the rate holds at any frame rate. At
    // 120 a second and 144 frames a second, 0.83 is owed after one frame and none lands; after the
    // next 1.67 is owed, one lands and 0.67 stays.
    for (; due_ >= 1.0f; due_ -= 1.0f) {
        land(view.position(), heading);
    }
    rebuild(view.position());
}
