// The save codec's own share of the work: mapping an already-read graph onto the record,
// and the encoder, on the record a first start writes.
#include "engine/nrbf/Reader.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PromoDataCodec.h"

#include <benchmark/benchmark.h>

namespace {

PlayerDataSerializeable fresh_record() {
    PlayerDataSerializeable record;
    RecordList<PlayerCar> cars;
    for (int i = 1; i <= 5; ++i) {
        cars.Add(PlayerCar{i, 1000 * i, 100 * i, 0, 0.5f, 0.6f, 0.7f, 0.1f, i > 1, false});
    }
    RecordList<std::int32_t> stars;
    for (int i = 0; i < 15; ++i) {
        stars.Add(0);
    }
    RecordList<PlayerEnvironment> environments;
    for (int i = 1; i <= 3; ++i) {
        environments.Add(PlayerEnvironment{i, 500 * i, i > 1});
    }
    record.CarsList = cars;
    record.StarsList = stars;
    record.envioronmentList = environments;
    return record;
}

// The graph is read once; each iteration maps it onto a new record.
void BM_SaveMapOnly(benchmark::State& state) {
    const auto bytes = PlayerDataCodec::Encode(fresh_record());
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
