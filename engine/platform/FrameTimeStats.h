#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// The frame times of a whole windowed run in memory that does not grow with it: a count of
// frames per bucket on a logarithmic scale, each bucket 0.1 % wide, from 1 microsecond to
// 100 seconds. A percentile read from it is the one the sorted list of every time would
// give, to within 0.1 %, however long the game runs. Times outside that span go to the end
// buckets, which read as the run's shortest and longest time (both kept exactly).
class FrameTimeStats {
public:
    FrameTimeStats();

    void add(double milliseconds);

    std::uint64_t count() const { return count_; }
    // The time at rank floor(p * count) (the last one for p = 1) of the run's times in
    // ascending order; 0 before the first frame. `p` runs from 0 to 1.
    double percentile(double p) const;

    // Buckets kept: fixed at construction, the whole memory the statistics take.
    std::size_t bucket_count() const { return buckets_.size(); }

private:
    std::size_t bucket_of(double milliseconds) const;
    double middle_of(std::size_t bucket) const;

    std::vector<std::uint32_t> buckets_;
    std::uint64_t count_ = 0;
    double shortest_ = 0.0;
    double longest_ = 0.0;
};

} // namespace eng
