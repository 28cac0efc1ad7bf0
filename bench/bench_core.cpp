#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

// Trivial per-frame work, so the figure is the engine's own cost per component.
class Spin : public eng::Component {
public:
    float angle = 0.0f;
    void update() override { angle += 1.0f; }
    void fixed_update() override { angle += 0.5f; }
};

void BM_Frame1000Objects(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < 1000; ++i) {
        auto& o = world.create("o" + std::to_string(i));
        for (int c = 0; c < 3; ++c) {
            o.add_component<Spin>();
        }
    }
    // A 0.02 s frame: one physics step per tick, as on a 50 Hz device.
    world.tick(0.02f);
    for (auto _ : state) {
        world.tick(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_Frame1000Objects);

} // namespace
