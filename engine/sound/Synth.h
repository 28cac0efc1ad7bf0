#pragma once
#include "engine/sound/SoundClip.h"

#include <cstdint>
#include <random>

namespace eng {

// Building blocks for sounds made by code: tones, noise, envelopes and filters, all on a
// seeded generator so a clip comes out the same every run.
class Synth {
public:
    explicit Synth(std::uint32_t seed) : random_(seed) {}

    // An empty clip of `seconds`.
    static SoundClip silence(float seconds);
    // Adds a sine (or square, with `square` > 0 blending towards it) sweeping from `from_hz`
    // to `to_hz` over [start, start + seconds), with a linear attack and an exponential decay.
    static void tone(SoundClip& clip, float start, float seconds, float from_hz, float to_hz,
                     float gain, float attack = 0.005f, float decay_per_second = 0.0f,
                     float square = 0.0f);
    // Adds white noise low-passed at `cutoff_hz`, shaped like tone().
    void noise(SoundClip& clip, float start, float seconds, float cutoff_hz, float gain,
               float attack = 0.005f, float decay_per_second = 0.0f);
    // Fades both ends over `seconds` so a looping clip does not click at the seam.
    static void loop_seam(SoundClip& clip, float seconds);
    // Scales the clip so its loudest sample is `peak`.
    static void normalize(SoundClip& clip, float peak);

private:
    std::mt19937 random_;
};

} // namespace eng
