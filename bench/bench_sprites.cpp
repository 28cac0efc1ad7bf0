// What the interface's pictures cost at start: the font baked, and every picture painted,
// one after another and on the worker pool the windowed game paints them on while the
// window and the driver come up.
#include "app/GameSprites.h"
#include "engine/core/WorkerPool.h"
#include "engine/gfx/FontAtlas.h"

#include <benchmark/benchmark.h>

#include <future>
#include <memory>

namespace {

void BM_FontAtlas(benchmark::State& state) {
    for (auto _ : state) {
        const eng::FontAtlas font;
        benchmark::DoNotOptimize(font.rgba().data());
    }
}
BENCHMARK(BM_FontAtlas)->Unit(benchmark::kMillisecond);

void BM_GameSpritesInTurn(benchmark::State& state) {
    const eng::FontAtlas font;
    for (auto _ : state) {
        const std::vector<GameSprite> sprites = game_sprites(font);
        benchmark::DoNotOptimize(sprites.data());
    }
}
BENCHMARK(BM_GameSpritesInTurn)->Unit(benchmark::kMillisecond);

// With their mip levels, as the game uploads them; wall time, the pool's threads included.
void BM_GameSpritesOnThePool(benchmark::State& state) {
    std::promise<std::shared_ptr<const eng::FontAtlas>> baked;
    baked.set_value(std::make_shared<const eng::FontAtlas>());
    const SharedFont font = baked.get_future().share();
    eng::WorkerPool pool;
    for (auto _ : state) {
        for (const LaterSprite& s : paint_game_sprites(pool, font)) {
            benchmark::DoNotOptimize(s.picture.get().rgba.data());
        }
    }
    state.counters["threads"] = pool.threads();
}
BENCHMARK(BM_GameSpritesOnThePool)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
