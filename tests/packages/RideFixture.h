#pragma once
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/bicycle/BicycleFactory.h"
#include "packages/bicycle/RiderInput.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include <cmath>
#include <functional>

namespace ride {

constexpr float kStep = 0.02f;

// A static box: ground, ramp or wall.
inline eng::GameObject& box(eng::World& world, const char* name, glm::vec3 centre, glm::vec3 size,
                            glm::vec3 euler_degrees = glm::vec3(0.0f)) {
    eng::GameObject& object = world.create(name);
    object.transform().set_position(centre);
    object.transform().set_euler_angles(euler_degrees);
    object.add_component<eng::BoxCollider>().set_size(size);
    return object;
}

// A bicycle on flat ground (top face at y = 0), driven only through its input hub, one
// physics step per frame.
struct Ride {
    eng::World world;
    eng::PhysicsWorld& physics = world.add_system<eng::PhysicsWorld>();
    pkg::RiderInput& hub = world.create("gameScenario").add_component<pkg::RiderInput>();
    eng::GameObject& ground = box(world, "ground", {0.0f, -0.5f, 0.0f}, {2000.0f, 1.0f, 2000.0f});
    pkg::BicycleParts parts;
    pkg::BicycleController* bike = nullptr;
    eng::Rigidbody* body = nullptr;

    explicit Ride(int vehicle = 1, glm::vec3 start = {0.0f, 0.0f, 0.0f}) {
        parts = pkg::BuildBicycle(
            world, {.vehicleNumber = vehicle, .position = start + glm::vec3(0.0f, 0.75f, 0.0f)});
        bike = parts.root->get_component<pkg::BicycleController>();
        body = parts.root->get_component<eng::Rigidbody>();
        step(1);
    }

    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            world.tick(kStep);
        }
    }
    void seconds(float s) { step(static_cast<int>(std::lround(s / kStep))); }

    // Steps until `done` or `limit` seconds; returns the seconds it took (or the limit).
    float until(const std::function<bool()>& done, float limit) {
        const int steps = static_cast<int>(std::lround(limit / kStep));
        for (int i = 0; i < steps; ++i) {
            if (done()) {
                return static_cast<float>(i) * kStep;
            }
            step();
        }
        return limit;
    }

    // Sets the bicycle moving straight ahead at `speed` m/s.
    void launch(float speed) {
        body->set_linear_velocity(parts.root->transform().forward() * speed);
    }

    glm::vec3 position() const { return parts.root->transform().position(); }
    float speed() const { return glm::length(body->linear_velocity()); }
    float lean() const { return bike->leanDegrees(); }
    // Tilt of the frame's up axis from the world's, degrees.
    float tilt() const {
        return glm::degrees(std::acos(std::clamp(parts.root->transform().up().y, -1.0f, 1.0f)));
    }

    // The frame's own collision shape touches something (the ground).
    bool body_touches(const eng::GameObject& other) const {
        auto& bw = const_cast<eng::PhysicsWorld&>(physics).bullet_world();
        const btCollisionObject* own = body->bullet_body();
        btDispatcher* dispatcher = bw.getDispatcher();
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getBody0() != own && m->getBody1() != own) {
                continue;
            }
            const btCollisionObject* them = m->getBody0() == own ? m->getBody1() : m->getBody0();
            const auto* collider = eng::PhysicsWorld::collider_of(them, -1);
            if (!collider || &collider->game_object() != &other) {
                continue;
            }
            for (int c = 0; c < m->getNumContacts(); ++c) {
                if (m->getContactPoint(c).getDistance() < 0.01f) {
                    return true;
                }
            }
        }
        return false;
    }
};

inline constexpr float kFullPedal = 0.875f; // what the touch buttons write at full gas

// Pedals while slower than `kmh`, coasts above it: the speed a player holds with the gas.
inline void hold_speed(Ride& r, float kmh) {
    r.hub.Vertical = r.bike->speed < kmh ? kFullPedal : 0.0f;
}

} // namespace ride
