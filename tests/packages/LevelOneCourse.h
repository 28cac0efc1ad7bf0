#pragma once
#include "RideFixture.h"

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>
#include <vector>

namespace ride {

// Counts the bicycle's trigger collider passing through, as a race checkpoint hears it.
class Gate final : public eng::Component {
public:
    int passes = 0;
    double first_pass = -1.0;
    void on_trigger_enter(eng::Collider& other) override {
        if (other.game_object().tag == "PlayerCollider") {
            if (passes++ == 0) {
                first_pass = time().time();
            }
        }
    }
};

// Level 1's layout, built here: a 16 x 70 m roof, a 60 x 16 m roof joined at its far right
// corner, parapets on the outer edges, two blocks of roof furniture, a 5 m launch ramp 1 m
// high (its surface a thin box along the slope), three checkpoints and the finish.
struct LevelOne {
    std::vector<Gate*> gates; // in riding order, the finish last
    // Where to aim, in order: the checkpoints, with points that line up the ramp and the corner.
    std::vector<glm::vec3> route;

    explicit LevelOne(eng::World& world) {
        box(world, "deck", {0.0f, -0.5f, 25.0f}, {16.0f, 1.0f, 70.0f});
        box(world, "deck", {38.0f, -0.5f, 52.0f}, {60.0f, 1.0f, 16.0f});
        box(world, "parapet", {-7.8f, 0.4f, 25.0f}, {0.4f, 0.8f, 70.0f});
        box(world, "parapet", {38.0f, 0.4f, 59.8f}, {60.0f, 0.8f, 0.4f});
        box(world, "vent", {4.0f, 0.75f, 18.0f}, {2.0f, 1.5f, 2.0f});
        box(world, "stairs", {-4.5f, 1.25f, 30.0f}, {3.0f, 2.5f, 2.0f});
        const float slope = std::atan2(1.0f, 5.0f);
        box(world, "ramp surface", {0.0f, 0.5f - 0.1f * std::cos(slope), 38.0f},
            {5.0f, 0.2f, std::sqrt(26.0f)}, {-glm::degrees(slope), 0.0f, 0.0f});
        gate(world, {0.0f, 1.5f, 24.0f}, 0.0f);
        gate(world, {0.0f, 1.5f, 52.0f}, 0.0f);
        gate(world, {30.0f, 1.5f, 52.0f}, 90.0f);
        gate(world, {62.0f, 1.5f, 52.0f}, 90.0f);
        route = {{0.0f, 0.0f, 24.0f},  {0.0f, 0.0f, 33.0f},  {0.0f, 0.0f, 46.0f},
                 {0.0f, 0.0f, 52.0f},  {12.0f, 0.0f, 52.0f}, {30.0f, 0.0f, 52.0f},
                 {62.0f, 0.0f, 52.0f}, {66.0f, 0.0f, 52.0f}};
    }

    void gate(eng::World& world, glm::vec3 at, float heading) {
        eng::GameObject& g =
            box(world, "checkpoint", at, {6.0f, 3.0f, 1.0f}, {0.0f, heading, 0.0f});
        g.get_component<eng::BoxCollider>()->set_trigger(true);
        gates.push_back(&g.add_component<Gate>());
    }
};

// A rider that only writes the input hub: it aims at the next point of the route, holds a
// speed (slower into the corner) and lets the bicycle do the rest.
struct Autopilot {
    std::size_t next = 0;
    void drive(Ride& r, const std::vector<glm::vec3>& route) {
        if (next >= route.size()) {
            r.hub.Vertical = 0.0f;
            r.hub.rearBrakeOn = true;
            return;
        }
        const glm::vec3 p = r.position();
        glm::vec3 to = route[next] - p;
        to.y = 0.0f;
        if (glm::length(to) < 3.0f) {
            ++next;
            return;
        }
        glm::vec3 ahead = r.parts.root->transform().forward();
        ahead.y = 0.0f;
        const float error = std::atan2(glm::cross(glm::normalize(ahead), glm::normalize(to)).y,
                                       glm::dot(glm::normalize(ahead), glm::normalize(to)));
        // With +z ahead and +x to the right, a target on the right gives a positive error.
        r.hub.Horizontal = std::clamp(error * 2.5f, -1.0f, 1.0f);
        const bool cornering = next >= 3 && next <= 4;
        const float kmh = cornering ? 15.0f : 26.0f;
        r.hub.Vertical = r.bike->speed < kmh ? 0.875f : 0.0f;
        r.hub.rearBrakeOn = r.bike->speed > kmh + 4.0f;
    }
};

} // namespace ride
