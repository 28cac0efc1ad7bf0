#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

namespace {

// A rooftop level's worth of physics: 200 static boxes (roofs, walls, ramps) on a grid,
// 20 trigger boxes (checkpoints, pick-ups, fall zones) among them, and one body riding
// through. The body keeps moving, so each step does broadphase and trigger work.
void BM_FixedStep_200Static20Triggers(benchmark::State& state) {
    eng::World world;
    eng::PhysicsWorld& physics = world.add_system<eng::PhysicsWorld>();
    for (int i = 0; i < 200; ++i) {
        eng::GameObject& o = world.create("Roof");
        o.transform().set_position(
            {static_cast<float>(i % 20) * 6.0f, -1.0f, static_cast<float>(i / 20) * 6.0f});
        o.add_component<eng::BoxCollider>().set_size({5, 2, 5});
    }
    for (int i = 0; i < 20; ++i) {
        eng::GameObject& o = world.create("Checkpoint");
        o.transform().set_position({static_cast<float>(i) * 6.0f, 1.0f, 0.0f});
        auto& box = o.add_component<eng::BoxCollider>();
        box.set_size({3, 3, 3});
        box.set_trigger(true);
    }
    eng::GameObject& bike = world.create("Player");
    bike.transform().set_position({0, 1, 0});
    bike.add_component<eng::SphereCollider>().set_radius(0.5f);
    auto& body = bike.add_component<eng::Rigidbody>();
    body.set_keep_awake(true);
    body.set_use_gravity(false);
    body.set_linear_velocity({10, 0, 0});

    const float dt = world.time().fixed_delta_time();
    physics.fixed_step(world, dt); // makes the Bullet objects
    for (auto _ : state) {
        if (bike.transform().position().x > 115.0f) {
            bike.transform().set_position({0, 1, 0}); // back to the start, as a reset does
        }
        physics.fixed_step(world, dt);
    }
}
BENCHMARK(BM_FixedStep_200Static20Triggers);

} // namespace
