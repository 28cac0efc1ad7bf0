#include "engine/app/Random.h"

#include <algorithm>
#include <chrono>

namespace eng {

Random::Random(std::uint32_t seed) : seed_(seed), engine_(seed) {}

std::uint32_t Random::clock_seed() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

void Random::reseed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) {
        return min;
    }
    // The standard distributions differ between libraries; this mapping does not.
    // Multiply-and-shift maps 32 random bits onto the span with a bias below 2^-32 * span.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    std::uint64_t offset = (static_cast<std::uint64_t>(engine_()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::range(float min, float max_inclusive) {
    float picked = min + (max_inclusive - min) * value();
    // Rounding may step just past an end; keep the promise that both ends bound it.
    return min <= max_inclusive ? std::clamp(picked, min, max_inclusive)
                                : std::clamp(picked, max_inclusive, min);
}

float Random::value() {
    constexpr double top = 4294967295.0; // largest output, so 1 itself can come up
    return static_cast<float>(static_cast<double>(engine_()) / top);
}

} // namespace eng
