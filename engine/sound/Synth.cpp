/*
 * Builds clips from sine tones and filtered noise. silence() fixes a clip's length, then tone()
 * and noise() add into the samples already there, so layers overlap and whatever runs past the end
 * is cut. loop_seam() and normalize() rescale what the clip holds at that moment, so they belong
 * after the layers.
 */
#include "engine/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kRate = static_cast<float>(SoundClip::sample_rate);

std::size_t index_at(float seconds) {
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * kRate);
}

// The decay runs from t = 0, during the rise too, so with both in use the peak stays below 1. With
// attack 0.01 and decay 10, t = 0.005 gives 0.5 * 0.95, about 0.48.
float envelope(float t, float attack, float decay) {
    const float rise = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
    return rise * std::exp(-decay * t);
}

} // namespace

SoundClip Synth::silence(float seconds) {
    SoundClip clip;
    clip.samples.assign(index_at(seconds), 0.0f);
    return clip;
}

void Synth::tone(SoundClip& clip, float start, float seconds, float from_hz, float to_hz,
                 float gain, float attack, float decay, float square) {
    const std::size_t first = index_at(start);
    const std::size_t last = std::min(clip.samples.size(), index_at(start + seconds));
    double phase = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / kRate;
        const float hz = from_hz + (to_hz - from_hz) * (t / std::max(seconds, 1e-6f));
        // Phase is summed in cycles, sample by sample, so a sweep ends on to_hz. Using hz * t
        // instead would make a sweep from 200 to 400 Hz end sounding like 600.
        phase += static_cast<double>(hz) / kRate;
        const auto s = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        // Blends the sine (square = 0) towards a square wave (1): s = 0.5 with square = 0.5 gives
        // 0.75.
        const float shaped = s + (std::copysign(1.0f, s) - s) * square;
        // Fade the last 5 ms so a cut tone does not click.
        const float tail = std::min(1.0f, static_cast<float>(last - i) / (0.005f * kRate));
        clip.samples[i] += shaped * gain * envelope(t, attack, decay) * tail;
    }
}

void Synth::noise(SoundClip& clip, float start, float seconds, float cutoff_hz, float gain,
                  float attack, float decay) {
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    // The share of the gap to each new random value that the low-pass filter closes per sample. A
    // cutoff of 1000 Hz gives about 0.13; a higher one lets more of the hiss through.
    const float k = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff_hz / kRate);
    const std::size_t first = index_at(start);
    const std::size_t last = std::min(clip.samples.size(), index_at(start + seconds));
    float low = 0.0f;
    for (std::size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / kRate;
        low += (white(random_) - low) * k;
        clip.samples[i] += low * gain * envelope(t, attack, decay);
    }
}

void Synth::loop_seam(SoundClip& clip, float seconds) {
    // At most half the clip, so the two fades cannot overlap. Both end samples are scaled to zero,
    // which lets the loop join at silence.
    const std::size_t n = std::min(index_at(seconds), clip.samples.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        clip.samples[i] *= f;
        clip.samples[clip.samples.size() - 1 - i] *= f;
    }
}

void Synth::normalize(SoundClip& clip, float peak) {
    float loudest = 0.0f;
    for (float s : clip.samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent clip is left alone, as there is no loudest sample to divide by.
    if (loudest > 0.0f) {
        for (float& s : clip.samples) {
            s *= peak / loudest;
        }
    }
}

} // namespace eng
