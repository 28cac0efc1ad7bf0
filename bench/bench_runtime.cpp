// The window-side work that runs on the CPU every frame: mixing the sound, laying out
// the interface, moving particles, keeping the voices in step with the scene.
#include "app/GameSounds.h"
#include "app/PreviewScene.h"
#include "engine/core/World.h"
#include "engine/gfx/ParticleSimulator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/sound/SoundMixer.h"
#include "engine/ui/UiLayout.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One device buffer (1024 frames, 23 ms) with a race's usual voices: tyre, freewheel,
// pedals, brake and a few one-shots. Budget: well under 1 ms.
void BM_MixRaceVoices(benchmark::State& state) {
    eng::SoundMixer mixer;
    add_game_sounds(mixer);
    for (const char* clip : {"tyre_roll", "freewheel", "pedal", "brake"}) {
        mixer.start(clip, {0.8f, 1.3f, true});
    }
    std::vector<std::int16_t> out(2048);
    for (auto _ : state) {
        if (mixer.voices() < 8) {
            mixer.start("checkpoint", {1.0f, 1.0f, false});
        }
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixRaceVoices);

void BM_HudLayout(benchmark::State& state) {
    eng::World world;
    world.add_system<eng::RenderSettings>();
    build_preview_scene(world, nullptr);
    for (auto _ : state) {
        const eng::UiLayout layout = eng::UiLayout::compute(world, {1280.0f, 720.0f});
        benchmark::DoNotOptimize(layout.hit({1160.0f, 90.0f}));
    }
}
BENCHMARK(BM_HudLayout);

// An explosion's thousand particles, one frame.
void BM_ParticleFrame(benchmark::State& state) {
    eng::World world;
    world.add_system<eng::RenderSettings>();
    build_preview_scene(world, nullptr);
    auto* burst = world.find("Explosion")->get_component<eng::ParticleSystem>();
    burst->burst_count = 1000;
    burst->start_lifetime = 1e6f;
    burst->play();
    eng::ParticleSimulator sim;
    std::vector<float> out;
    for (auto _ : state) {
        sim.step(world, 1.0f / 60.0f);
        sim.collect(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ParticleFrame);

} // namespace
