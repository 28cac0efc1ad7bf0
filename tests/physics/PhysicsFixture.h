#pragma once
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

// Writes every trigger call its object hears as "<object> <enter|stay|exit> <other's tag>".
class TriggerLog : public eng::Component {
public:
    explicit TriggerLog(std::vector<std::string>& out) : out_(&out) {}
    std::function<void(eng::Collider&)> on_enter; // optional extra action, run after logging

    void on_trigger_enter(eng::Collider& other) override {
        write("enter", other);
        if (on_enter) {
            on_enter(other);
        }
    }
    void on_trigger_stay(eng::Collider& other) override { write("stay", other); }
    void on_trigger_exit(eng::Collider& other) override { write("exit", other); }

private:
    void write(const char* what, eng::Collider& other) {
        out_->push_back(game_object().name + " " + what + " " + other.game_object().tag);
    }
    std::vector<std::string>* out_;
};

// A world with physics, stepped one 0.02 s physics step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    // Before the world: objects torn down with the world may still log an exit.
    std::vector<std::string> events;
    eng::World world;
    eng::PhysicsWorld& physics = world.add_system<eng::PhysicsWorld>();
    eng::HeadlessRunner runner{world, 0.02f};

    eng::GameObject& make_object(const std::string& name, glm::vec3 position,
                                 eng::GameObject* parent = nullptr) {
        eng::GameObject& o = world.create(name, parent);
        o.tag = name;
        o.transform().set_position(position);
        return o;
    }
    eng::BoxCollider& add_box(eng::GameObject& o, glm::vec3 size, bool trigger = false) {
        auto& box = o.add_component<eng::BoxCollider>();
        box.set_size(size);
        box.set_trigger(trigger);
        return box;
    }
    eng::SphereCollider& add_sphere(eng::GameObject& o, float radius, bool trigger = false) {
        auto& sphere = o.add_component<eng::SphereCollider>();
        sphere.set_radius(radius);
        sphere.set_trigger(trigger);
        return sphere;
    }
    // A ball with a rigid body; gravity off unless asked.
    eng::Rigidbody& make_ball(const std::string& name, glm::vec3 position, bool gravity = false) {
        eng::GameObject& o = make_object(name, position);
        add_sphere(o, 0.25f);
        auto& body = o.add_component<eng::Rigidbody>();
        body.set_use_gravity(gravity);
        return body;
    }
    TriggerLog& listen(eng::GameObject& o) { return o.add_component<TriggerLog>(events); }

    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    void step(int frames = 1) { runner.run_frames(frames); }
};

} // namespace physics_test
