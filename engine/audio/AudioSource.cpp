/*
 * Tracks playing as a flag and a start count; enabling may call play(), and disabling clears the
 * flag.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace eng {

void AudioSource::play() {
    if (!is_active_and_enabled()) {
        world().log().warning("AudioSource on \"" + game_object().name +
                              "\" cannot play while disabled: enable it (and its object) first");
        return;
    }
    playing_ = true;
    ++play_count_;
}

void AudioSource::stop() {
    playing_ = false;
}

float AudioSource::effective_volume() const {
    // NaN fails the >= test and becomes 0; std::min alone would pass it on. Own volume 0.5 under
    // master 0.5 gives 0.25.
    float own = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    return own * AudioListener::volume();
}

void AudioSource::on_enable() {
    if (play_on_awake) {
        play();
    }
}

void AudioSource::on_disable() {
    playing_ = false;
}

} // namespace eng
