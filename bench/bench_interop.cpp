// Our save codec's round trip next to the mono runtime's binary formatter doing the same
// work on the same record (the C# harness of tests/interop, in its timing mode).
#include "tests/interop/MonoHarness.h"

#include "engine/app/AtomicFile.h"
#include "engine/core/World.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PlayerDataController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

PlayerDataSerializeable FreshRecord() {
    eng::World world;
    return PlayerDataController::FreshRecord(
        *DefaultGameData::BuildPlayerDefaults(world).get_component<PlayerData>());
}

PlayerDataSerializeable OurRoundTrip(const PlayerDataSerializeable& record) {
    const std::vector<std::uint8_t> bytes = PlayerDataCodec::Encode(record);
    return PlayerDataCodec::Decode(bytes);
}

// Microseconds per round trip of ours, measured the way the C# side measures its own:
// warm up, then the best of five batches.
double OurRoundTripUs(const PlayerDataSerializeable& record, int rounds) {
    PlayerDataSerializeable current = record;
    for (int i = 0; i < rounds / 10; ++i) {
        current = OurRoundTrip(current); // warm the caches, as the C# side warms its JIT
    }
    const int batch = std::max(1, rounds / 5);
    double best = std::numeric_limits<double>::max();
    for (int b = 0; b < 5; ++b) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i) {
            current = OurRoundTrip(current);
            benchmark::DoNotOptimize(current);
        }
        const std::chrono::duration<double, std::micro> spent =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count() / batch);
    }
    return best;
}

void BM_OurRoundTrip(benchmark::State& state) {
    const PlayerDataSerializeable record = FreshRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(OurRoundTrip(record));
    }
}
BENCHMARK(BM_OurRoundTrip);

// One run of the C# timing mode gives its figure; each iteration reports it as its time.
void BM_CSharpFormatterRoundTrip(benchmark::State& state) {
    static const interop::Harness harness = interop::build_harness(RB_SOURCE_DIR, RB_BINARY_DIR);
    if (!harness.error.empty()) {
        state.SkipWithError(harness.error.c_str());
        return;
    }
    const PlayerDataSerializeable record = FreshRecord();
    const auto file = harness.scratch / "fresh_for_timing.bin";
    if (!eng::write_file_atomically(file, PlayerDataCodec::Encode(record))) {
        state.SkipWithError("cannot write the record for the timing run");
        return;
    }
    std::string error;
    static const std::optional<double> csharp_us =
        interop::csharp_round_trip_us(harness, file, 20000, error);
    if (!csharp_us) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double ours_us = OurRoundTripUs(record, 20000);
    for (auto _ : state) {
        state.SetIterationTime(*csharp_us * 1e-6);
    }
    state.counters["csharp_us"] = *csharp_us;
    state.counters["ours_us"] = ours_us;
    state.counters["ours_faster_x"] = *csharp_us / ours_us;
}
BENCHMARK(BM_CSharpFormatterRoundTrip)->UseManualTime()->Iterations(1);

} // namespace
