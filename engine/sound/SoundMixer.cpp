/*
 * Holds named clips and playing voices, and sums the voices into the buffer given to mix().
 * start() ties a voice to a clip and returns an id, by which set() and stop() reach it; mix()
 * moves each voice along its clip and drops those that have ended. One mutex guards clips, voices
 * and the scratch buffer, so game calls and the audio thread take turns.
 */
#include "engine/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

SoundMixer::VoiceParams sane(SoundMixer::VoiceParams p) {
    p.volume = p.volume >= 0.0f ? std::min(p.volume, 1.0f) : 0.0f; // NaN is silence
    // The pitch stays above zero so that a voice keeps moving: 0.01 becomes 0.05 and 20 becomes 8,
    // while zero, negative and NaN fall back to normal speed.
    p.pitch = p.pitch >= 0.05f ? std::min(p.pitch, 8.0f) : (p.pitch > 0.0f ? 0.05f : 1.0f);
    return p;
}

} // namespace

void SoundMixer::add_clip(const std::string& name, SoundClip clip) {
    std::lock_guard lock(mutex_);
    // Replacing a clip leaves voices already playing the old one untouched, as they share
    // ownership of it.
    clips_[name] = std::make_shared<const SoundClip>(std::move(clip));
}

bool SoundMixer::has_clip(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return clips_.count(name) != 0;
}

std::shared_ptr<const SoundClip> SoundMixer::clip(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

SoundMixer::VoiceId SoundMixer::start(const std::string& clip, VoiceParams params) {
    std::lock_guard lock(mutex_);
    auto it = clips_.find(clip);
    // An empty clip is refused as well, because mix() reads s[i] and wraps by the clip's length,
    // which needs at least one sample.
    if (it == clips_.end() || it->second->samples.empty()) {
        return 0;
    }
    const VoiceId id = next_id_++;
    voices_[id] = Voice{it->second, sane(params), 0.0};
    return id;
}

void SoundMixer::set(VoiceId voice, VoiceParams params) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.params = sane(params);
    }
}

void SoundMixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    // An unknown id, 0 included, is simply ignored.
    voices_.erase(voice);
}

bool SoundMixer::playing(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voices_.count(voice) != 0;
}

int SoundMixer::voices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void SoundMixer::mix(std::int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    scratch_.assign(static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const std::vector<float>& s = v.clip->samples;
        const auto n = static_cast<double>(s.size());
        bool over = false;
        for (float& acc : scratch_) {
            if (v.position >= n) {
                if (!v.params.loop) {
                    over = true;
                    break;
                }
                // Keeping the remainder avoids a jump in timing at the loop: in a clip of 100
                // samples, position 100.5 becomes 0.5.
                v.position = std::fmod(v.position, n);
            }
            const auto i = static_cast<std::size_t>(v.position);
            const auto f = static_cast<float>(v.position - static_cast<double>(i));
            // Position 2.25 mixes three quarters of sample 2 with one quarter of sample 3. The
            // last sample leans towards the first one when looping, otherwise towards silence.
            const float next = i + 1 < s.size() ? s[i + 1] : (v.params.loop ? s[0] : 0.0f);
            acc += (s[i] + (next - s[i]) * f) * v.params.volume;
            v.position += v.params.pitch;
        }
        it = over ? voices_.erase(it) : std::next(it);
    }
    for (int i = 0; i < frames; ++i) {
        // A soft knee keeps a pile-up of loud voices from wrapping around.
        const float x = scratch_[static_cast<std::size_t>(i)];
        // A sum of 0.5 comes out near 0.56, 1 stays 1, and 2 gives about 1.67, which the clamp
        // below holds at 1 so the 16-bit cast cannot overflow.
        const float limited = x / (1.0f + std::abs(x) * 0.25f) * 1.25f;
        const auto sample = static_cast<std::int16_t>(std::clamp(limited, -1.0f, 1.0f) * 32767.0f);
        out[2 * i] = out[2 * i + 1] = sample;
    }
}

} // namespace eng
