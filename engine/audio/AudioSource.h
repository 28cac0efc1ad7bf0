#pragma once
#include "engine/core/Component.h"

#include <string>

namespace eng {

// A sound player, kept as data: which clip, how loud, whether it plays. Nothing is heard
// yet; a sound backend will read these fields. Until then a source that plays keeps
// playing until stopped or disabled, looping or not, since no clip length is known.
class AudioSource final : public Component {
public:
    // Name of the sound clip; default empty (plays silence).
    std::string clip;
    // Loudness before the master volume, 0..1; default 1.
    float volume = 1.0f;
    // Playback speed and pitch factor, 1 = as recorded; default 1.
    float pitch = 1.0f;
    // Starts again from the beginning when the clip ends; default false.
    bool loop = false;
    // Starts playing each time the component becomes enabled; default true.
    bool play_on_awake = true;

    // Starts the clip from the beginning (again, if it was playing). A disabled source
    // or one on an inactive object does not play; the log says so.
    void play();
    void stop();
    bool is_playing() const { return playing_; }
    // How many times play() has started the clip, for tests and diagnostics.
    int play_count() const { return play_count_; }
    // What a backend would output: volume clamped to 0..1 times the master volume.
    float effective_volume() const;

    void on_enable() override;
    void on_disable() override;

private:
    bool playing_ = false;
    int play_count_ = 0;
};

} // namespace eng
