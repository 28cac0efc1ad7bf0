/*
 * Holds the static master volume that AudioSource::effective_volume() multiplies by.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace eng {

float AudioListener::volume_ = 1.0f;

void AudioListener::set_volume(float volume) {
    volume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

} // namespace eng
