#pragma once
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <random>

namespace eng {

// Uniform random numbers for one world. Always seeded: headless runs and tests use
// default_seed (or their own), so the same inputs give the same game; the desktop seeds
// from the clock at start with from_clock(). The numbers depend only on the seed, not on
// the compiler or standard library, so a recorded run replays anywhere.
class Random final : public WorldSystem {
public:
    static constexpr std::uint32_t default_seed = 20240303u;

    explicit Random(std::uint32_t seed = default_seed);
    static std::uint32_t clock_seed();

    void reseed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }

    // A whole number in min .. max_exclusive - 1; min itself when max_exclusive <= min.
    int range(int min, int max_exclusive);
    // A number in min .. max_inclusive, both ends possible.
    float range(float min, float max_inclusive);
    // A number in 0 .. 1, both ends possible.
    float value();

private:
    std::uint32_t seed_;
    std::mt19937 engine_; // its output sequence is fixed by the C++ standard
};

} // namespace eng
