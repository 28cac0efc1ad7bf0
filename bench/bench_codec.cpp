// The save codec's own share of the work: mapping an already-read graph onto the record,
// and the encoder, on the record a first start writes.
#include "engine/nrbf/Reader.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PromoDataCodec.h"
#include "tests/nrbf/SaveFixtures.h"

#include <benchmark/benchmark.h>

namespace {

// The graph is read once; each iteration maps it onto a new record.
void BM_SaveMapOnly(benchmark::State& state) {
    const auto bytes = PlayerDataCodec::Encode(fixtures::fresh_record());
    const eng::nrbf::Graph graph = eng::nrbf::Reader::read(bytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerDataCodec::Decode(graph));
    }
}
BENCHMARK(BM_SaveMapOnly);

void BM_PromoEncode(benchmark::State& state) {
    RecordList<PromoDataSerializeableScript> promos;
    for (int i = 1; i <= 4; ++i) {
        promos.Add({i, "https://example.invalid/game", false});
    }
    PromoDataSrialized data;
    data.PromoListList = promos;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PromoDataCodec::Encode(data));
    }
}
BENCHMARK(BM_PromoEncode);

} // namespace
