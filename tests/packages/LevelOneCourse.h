#pragma once
#include "RideFixture.h"

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

#include <toml++/toml.h>

#include <cmath>
#include <stdexcept>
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

// Level 1's layout, read straight from the shipped level file (this test sits below the
// game, so it reads the few tables it needs itself and wants every size written out): the
// decks and boxes, the ramps (each one's surface a thin box along the slope, as the race
// builds it), the checkpoints in file order and the finish, as ball triggers.
struct LevelOne {
    std::vector<Gate*> gates; // in riding order, the finish last
    // Where to aim, in order: each checkpoint, the finish, then a little beyond it.
    std::vector<glm::vec3> route;

    explicit LevelOne(eng::World& world, const std::string& file = std::string(RB_SOURCE_DIR) +
                                                                   "/data/levels/level_01.toml") {
        const toml::table level = toml::parse_file(file);
        for (const char* kind : {"deck", "box"}) {
            each(level, kind, [&](const toml::table& t) {
                box(world, kind, vec(t, "position"), vec(t, "size"),
                    vec(t, "rotation", glm::vec3(0.0f)));
            });
        }
        each(level, "ramp", [&](const toml::table& t) { ramp(world, t); });
        each(level, "checkpoint", [&](const toml::table& t) { gate(world, t); });
        gate(world, *level["finish"].as_table());
        const float heading = glm::radians(level["finish"]["heading"].value_or(0.0f));
        route.push_back(route.back() + 4.0f * glm::vec3(std::sin(heading), 0, std::cos(heading)));
    }

private:
    template <class Fn> static void each(const toml::table& level, const char* key, Fn read) {
        if (const toml::array* list = level[key].as_array()) {
            for (const toml::node& item : *list) {
                read(*item.as_table());
            }
        }
    }
    static glm::vec3 vec(const toml::table& t, const char* key,
                         std::optional<glm::vec3> fallback = std::nullopt) {
        const toml::array* a = t[key].as_array();
        if (a == nullptr) {
            if (fallback) {
                return *fallback;
            }
            throw std::runtime_error(std::string("level 1 course: no ") + key);
        }
        return {a->get(0)->value_or(0.0f), a->get(1)->value_or(0.0f), a->get(2)->value_or(0.0f)};
    }

    // Width, end height and length; it rises along its +z, turned by its heading.
    static void ramp(eng::World& world, const toml::table& t) {
        const glm::vec3 size = vec(t, "size");
        const glm::vec3 rotation = vec(t, "rotation", glm::vec3(0.0f));
        const float slope = std::atan2(size.y, size.z);
        box(world, "ramp surface", vec(t, "position") - glm::vec3(0, 0.1f * std::cos(slope), 0),
            {size.x, 0.2f, std::hypot(size.y, size.z)}, {-glm::degrees(slope), rotation.y, 0.0f});
    }

    void gate(eng::World& world, const toml::table& t) {
        const glm::vec3 at = vec(t, "position");
        eng::GameObject& g = world.create("checkpoint");
        g.transform().set_position(at);
        auto& ball = g.add_component<eng::SphereCollider>();
        ball.set_radius(t["radius"].value_or(3.0f));
        ball.set_trigger(true);
        gates.push_back(&g.add_component<Gate>());
        route.push_back({at.x, 0.0f, at.z});
    }
};

// A rider that only writes the input hub: it aims at the next point of the route, holds a
// speed (slower near a point where the route turns sharply) and lets the bicycle do the rest.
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
        const bool cornering =
            (glm::length(to) < 12.0f && sharp_turn_at(route, next)) || std::abs(error) > 0.5f;
        const float kmh = cornering ? 15.0f : 26.0f;
        r.hub.Vertical = r.bike->speed < kmh ? 0.875f : 0.0f;
        r.hub.rearBrakeOn = r.bike->speed > kmh + 4.0f;
    }

    // The route turns by more than 45 degrees at point i.
    static bool sharp_turn_at(const std::vector<glm::vec3>& route, std::size_t i) {
        if (i == 0 || i + 1 >= route.size()) {
            return false;
        }
        return glm::dot(glm::normalize(route[i] - route[i - 1]),
                        glm::normalize(route[i + 1] - route[i])) < 0.7f;
    }
};

} // namespace ride
