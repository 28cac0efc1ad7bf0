#include "engine/platform/FrameTimeStats.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kLowestMs = 1e-3;      // 1 us: the first bucket starts here
constexpr double kHighestMs = 1e5;      // 100 s: the last bucket ends here
constexpr double kBucketGrowth = 1.001; // each bucket 0.1 % wider than the last
const double kLogGrowth = std::log(kBucketGrowth);

} // namespace

FrameTimeStats::FrameTimeStats()
    : buckets_(static_cast<std::size_t>(std::ceil(std::log(kHighestMs / kLowestMs) / kLogGrowth)),
               0) {}

std::size_t FrameTimeStats::bucket_of(double milliseconds) const {
    if (!(milliseconds > kLowestMs)) {
        return 0; // NaN too: a clock that misbehaves must not index past the table
    }
    const double index = std::floor(std::log(milliseconds / kLowestMs) / kLogGrowth);
    return std::min(static_cast<std::size_t>(index), buckets_.size() - 1);
}

double FrameTimeStats::middle_of(std::size_t bucket) const {
    return kLowestMs * std::exp((static_cast<double>(bucket) + 0.5) * kLogGrowth);
}

void FrameTimeStats::add(double milliseconds) {
    std::uint32_t& n = buckets_[bucket_of(milliseconds)];
    n = n == UINT32_MAX ? n : n + 1; // about two years of frames at 60 Hz per bucket
    shortest_ = count_ == 0 ? milliseconds : std::min(shortest_, milliseconds);
    longest_ = count_ == 0 ? milliseconds : std::max(longest_, milliseconds);
    ++count_;
}

double FrameTimeStats::percentile(double p) const {
    if (count_ == 0) {
        return 0.0;
    }
    const auto rank = std::min(
        count_ - 1, static_cast<std::uint64_t>(std::max(0.0, p) * static_cast<double>(count_)));
    std::uint64_t below = 0;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        below += buckets_[i];
        if (below > rank) {
            // The end buckets also hold the times beyond the table: there the run's
            // shortest and longest time stand for them. Elsewhere the bucket's middle is
            // within 0.05 % of every time in it.
            if (i == 0) {
                return shortest_;
            }
            if (i == buckets_.size() - 1) {
                return longest_;
            }
            return std::clamp(middle_of(i), shortest_, longest_);
        }
    }
    return longest_;
}

} // namespace eng
