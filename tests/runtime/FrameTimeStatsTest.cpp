#include "engine/platform/FrameTimeStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

// What the sorted list of every time gives at rank floor(p * n).
double exact_percentile(std::vector<double> times, double p) {
    std::sort(times.begin(), times.end());
    const auto rank =
        std::min(times.size() - 1, static_cast<std::size_t>(p * static_cast<double>(times.size())));
    return times[rank];
}

struct TimedRun {
    const char* name;
    int frames;
    std::function<double(std::mt19937&, int frame)> time_ms;
};

// Runs of the kinds a player sees: steady vsync, a software renderer's spread, rare long
// stalls (a save, a scene load) that only the high percentiles show, and times beyond the
// table's ends.
const TimedRun kRuns[] = {
    {"SteadyVsync", 5000, [](std::mt19937&, int) { return 16.667; }},
    {"SoftwareSpread", 20000,
     [](std::mt19937& r, int) { return std::uniform_real_distribution<double>(9.0, 41.0)(r); }},
    {"RareStalls", 30000,
     [](std::mt19937& r, int f) {
         return f % 97 == 0 ? 250.0 + f % 13 : std::normal_distribution<double>(16.7, 1.5)(r);
     }},
    {"OutsideTheTable", 3000,
     [](std::mt19937&, int f) { return f % 3 == 0 ? 0.0 : (f % 3 == 1 ? 2e5 : 5.0); }},
};

TEST(FrameTimeStats, PercentilesMatchTheSortedTimesToATenthOfAPercent) {
    for (const TimedRun& run : kRuns) {
        SCOPED_TRACE(run.name);
        std::mt19937 random(7);
        std::vector<double> all;
        eng::FrameTimeStats stats;
        for (int f = 0; f < run.frames; ++f) {
            const double ms = run.time_ms(random, f);
            all.push_back(ms);
            stats.add(ms);
        }
        EXPECT_EQ(stats.count(), all.size());
        for (const double p : {0.0, 0.01, 0.5, 0.9, 0.99, 0.999, 1.0}) {
            SCOPED_TRACE(p);
            const double exact = exact_percentile(all, p);
            EXPECT_NEAR(stats.percentile(p), exact, exact * 1e-3);
        }
    }
    EXPECT_EQ(eng::FrameTimeStats{}.percentile(0.5), 0.0) << "no frames yet";
}

// The windowed loop used to keep every frame's time: a day's play was five million doubles.
TEST(FrameTimeStats, AnyLengthOfRunTakesTheSameMemory) {
    eng::FrameTimeStats stats;
    const std::size_t buckets = stats.bucket_count();
    EXPECT_LT(buckets * sizeof(std::uint32_t), 100u * 1024u) << "well under 100 KB";
    for (int f = 0; f < 5'000'000; ++f) {
        stats.add(f % 1000 == 0 ? 33.3 : 16.7);
    }
    EXPECT_EQ(stats.bucket_count(), buckets);
    EXPECT_NEAR(stats.percentile(0.5), 16.7, 16.7e-3);
    EXPECT_NEAR(stats.percentile(0.9995), 33.3, 33.3e-3);
}

} // namespace
