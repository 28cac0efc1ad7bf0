#pragma once
#include "engine/sound/SoundClip.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// Mixes playing voices into 16-bit stereo. The game side starts, changes and stops
// voices from the main thread; the audio device's thread calls mix(). Each voice reads
// its clip at `pitch` times the normal speed (linear interpolation), so one tyre sound
// rises with the bicycle's speed.
class SoundMixer {
public:
    using VoiceId = std::uint64_t;
    struct VoiceParams {
        float volume = 1.0f; // 0..1, master volume included
        float pitch = 1.0f;  // speed factor, clamped to 0.05..8
        bool loop = false;
    };

    void add_clip(const std::string& name, SoundClip clip);
    bool has_clip(const std::string& name) const;
    std::shared_ptr<const SoundClip> clip(const std::string& name) const;

    // Starts `clip` from its beginning; 0 when no clip has that name.
    VoiceId start(const std::string& clip, VoiceParams params);
    void set(VoiceId voice, VoiceParams params);
    void stop(VoiceId voice);
    // A voice that played to its end (not looping) is over; stopped ones too.
    bool playing(VoiceId voice) const;
    int voices() const;

    // Fills `frames` stereo frames (2 x frames samples), replacing what was there.
    void mix(std::int16_t* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        VoiceParams params;
        double position = 0.0; // in samples of the clip
    };
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const SoundClip>> clips_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_id_ = 1;
    std::vector<float> scratch_;
};

} // namespace eng
