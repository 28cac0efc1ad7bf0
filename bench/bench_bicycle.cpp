#include "tests/packages/LevelOneCourse.h"

#include "packages/bicycle/RiderAnimation.h"

#include <benchmark/benchmark.h>

// One physics step of level 1 with the bicycle. The level is the layout of level 1 copied
// in tests/packages/LevelOneCourse.h (roofs, parapets, furniture, ramp, checkpoints).
//   BM_BicycleStep:   the bicycle riding (its controller, wheel rays, balance and rider).
//   BM_BareWorldStep: the same bodies, controller and rider removed: Bullet's own step
//                     (and the engine's step around it).
// Our share is the difference; the goal is under half of the bare step, and the whole step
// under 0.3 % of a 16.7 ms frame (50 us).

namespace {

// Round and round on the first roof at 20 km/h, full right lock: a steady ride that keeps
// every part of the simulation busy (both wheels down, turning, leaning, pedalling).
struct Circling {
    ride::Ride r{1, {0.2f, 0.0f, 3.3f}};
    ride::LevelOne level{r.world};
    Circling() {
        r.hub.Horizontal = 1.0f;
        for (int i = 0; i < 300; ++i) { // up to speed and into the circle
            step();
        }
    }
    void step() {
        r.hub.Vertical = r.bike->speed < 20.0f ? 0.875f : 0.0f;
        r.step();
    }
};

void BM_BicycleStep(benchmark::State& state) {
    Circling ride;
    for (auto _ : state) {
        ride.step();
    }
    state.counters["kmh"] = ride.r.bike->speed;
    state.counters["lean"] = ride.r.lean();
}
BENCHMARK(BM_BicycleStep);

// The same ride up to the same moment, then the controller and rider go: the body keeps
// the ridden pose (leaning into the circle at riding height, gravity off, held still and
// awake), so Bullet meets the same overlaps with nothing of ours running.
void BM_BareWorldStep(benchmark::State& state) {
    Circling ride;
    ride::Ride& r = ride.r;
    r.world.destroy(*r.bike);
    r.world.destroy(*r.parts.rider->get_component<pkg::RiderAnimation>());
    r.step(); // they go at the end of this frame, after their last step
    r.body->set_use_gravity(false);
    r.body->set_linear_velocity(glm::vec3(0.0f));
    r.body->set_angular_velocity(glm::vec3(0.0f));
    r.step(50);
    for (auto _ : state) {
        r.step();
    }
    state.counters["lean"] = r.tilt();
}
BENCHMARK(BM_BareWorldStep);

} // namespace
