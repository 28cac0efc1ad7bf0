// Save-file encode and decode on a first-start record, and the reader's worst cases: a
// 16 MiB input, and 50,000 object ids chosen to collide in a hash table against
// sequential ones (the two should cost about the same).
#include "engine/nrbf/Reader.h"
#include "game/progress/PlayerDataCodec.h"
#include "tests/nrbf/SaveFixtures.h"

#include <benchmark/benchmark.h>

namespace {

void put32(std::vector<std::uint8_t>& out, std::int64_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
}

// Header, then an object array of `count` empty strings with ids first, first + step, ...
std::vector<std::uint8_t> strings_stream(std::int64_t count, std::int64_t first,
                                         std::int64_t step) {
    std::vector<std::uint8_t> out = {0};
    put32(out, 1), put32(out, -1), put32(out, 1), put32(out, 0);
    out.push_back(16), put32(out, 1), put32(out, count);
    for (std::int64_t i = 0; i < count; ++i) {
        out.push_back(6), put32(out, first + i * step), out.push_back(0);
    }
    out.push_back(11);
    return out;
}

void BM_SaveEncode(benchmark::State& state) {
    const auto record = fixtures::fresh_record();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerDataCodec::Encode(record));
    }
}
BENCHMARK(BM_SaveEncode);

void BM_SaveDecode(benchmark::State& state) {
    const auto bytes = PlayerDataCodec::Encode(fixtures::fresh_record());
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerDataCodec::Decode(bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveDecode);

// The generic stream decode alone, without mapping the graph onto the record.
void BM_SaveGraphRead(benchmark::State& state) {
    const auto bytes = PlayerDataCodec::Encode(fixtures::fresh_record());
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::nrbf::Reader::read(bytes));
    }
}
BENCHMARK(BM_SaveGraphRead);

void BM_SaveRoundTrip(benchmark::State& state) {
    const auto record = fixtures::fresh_record();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerDataCodec::Decode(PlayerDataCodec::Encode(record)));
    }
}
BENCHMARK(BM_SaveRoundTrip);

// 16 MiB of six-byte string records: the most objects per byte a file can hold.
void BM_Decode16MiB(benchmark::State& state) {
    const auto bytes = strings_stream((16 << 20) / 6, 2, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::nrbf::Reader::read(bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Decode16MiB)->Unit(benchmark::kMillisecond);

void BM_DecodeSequentialIds(benchmark::State& state) {
    const auto bytes = strings_stream(50000, 2, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::nrbf::Reader::read(bytes));
    }
}
BENCHMARK(BM_DecodeSequentialIds)->Unit(benchmark::kMicrosecond);

// Multiples of 2^16: the same bucket in any power-of-two table up to 65536 slots, and a
// pattern a plain modulo hash cannot spread.
void BM_DecodeCollidingIds(benchmark::State& state) {
    const auto bytes = strings_stream(50000, 65536, 65536);
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::nrbf::Reader::read(bytes));
    }
}
BENCHMARK(BM_DecodeCollidingIds)->Unit(benchmark::kMicrosecond);

} // namespace
