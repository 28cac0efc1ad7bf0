#pragma once
#include <vector>

namespace eng {

// A sound in memory: mono samples in -1..1 at the mixer's rate.
struct SoundClip {
    static constexpr int sample_rate = 44100;
    std::vector<float> samples;

    float seconds() const { return static_cast<float>(samples.size()) / sample_rate; }
};

} // namespace eng
