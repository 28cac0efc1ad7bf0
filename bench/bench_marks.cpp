#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/marks/SAICSkidmarks.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Bytes one drawn quad puts into the mesh: four vertices of position, normal, tangent,
// colour and texture coordinate, and six triangle indices.
constexpr std::size_t kQuadBytes =
    4 * (sizeof(glm::vec3) * 2 + sizeof(glm::vec4) * 2 + sizeof(glm::vec2)) +
    6 * sizeof(std::uint32_t);

// A default ring of 1,024 sections, full with one unbroken mark, as behind a wheel that
// has marked for a while.
struct FullRing {
    eng::World world;
    SAICSkidmarks& marks = world.create("Skidmarks").add_component<SAICSkidmarks>();
    int last = -1;
    float z = 0.0f;

    FullRing() {
        for (int i = 0; i < 2 * marks.maxMarks; ++i) {
            add();
        }
        marks.late_update();
    }
    void add() {
        last = marks.AddSkidMark({0.3f * std::sin(z), 0.0f, z}, kUp, 0.9f, last);
        z += 0.25f;
    }
};

// One physics step's section and the rebuild after the frame.
void BM_SkidmarkRebuildFullRing(benchmark::State& state) {
    FullRing ring;
    for (auto _ : state) {
        ring.add();
        ring.marks.late_update();
        benchmark::DoNotOptimize(ring.marks.mesh()->positions.data());
        benchmark::ClobberMemory();
    }
    const std::size_t quads = ring.marks.mesh()->positions.size() / 4;
    state.counters["quads"] = static_cast<double>(quads);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * quads * kQuadBytes));
}
BENCHMARK(BM_SkidmarkRebuildFullRing);

// The yardstick: a plain copy of as many bytes as that rebuild writes.
void BM_CopyRebuildOutput(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(1024 - 2) * kQuadBytes;
    std::vector<unsigned char> from(bytes, 1);
    std::vector<unsigned char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CopyRebuildOutput);

// The line a marking wheel logs every physics step, with the log switched off.
void BM_LogSwitchedOff(benchmark::State& state) {
    eng::Log log;
    eng::Log::set_enabled(false);
    glm::vec3 point{1.0f, 0.0f, 2.0f};
    for (auto _ : state) {
        log.info([&] {
            char text[96];
            std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(point.x), double(point.y),
                          double(point.z));
            return "Point " + std::string(text);
        });
        point.z += 0.01f;
        benchmark::DoNotOptimize(point);
    }
    eng::Log::set_enabled(true);
}
BENCHMARK(BM_LogSwitchedOff);

} // namespace
