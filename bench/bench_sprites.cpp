#include "app/GameSprites.h"
#include "engine/gfx/FontAtlas.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

void BM_FontAtlas(benchmark::State& state) {
    for (auto _ : state) {
        eng::FontAtlas font;
        benchmark::DoNotOptimize(font.rgba().data());
    }
}
BENCHMARK(BM_FontAtlas)->Unit(benchmark::kMillisecond);

void BM_GameSprites(benchmark::State& state) {
    const eng::FontAtlas font;
    for (auto _ : state) {
        auto s = game_sprites(font);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_GameSprites)->Unit(benchmark::kMillisecond);

} // namespace
