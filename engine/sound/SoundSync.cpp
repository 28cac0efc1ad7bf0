/*
 * Pairs playing AudioSources with mixer voices by marking and sweeping: sync() clears the marks,
 * sets them for sources still playing, and removes the entries left unmarked. The stored play
 * count tells a continuing play from a new one, which needs a fresh voice. News of a clip's end
 * travels the other way, from the mixer to the source.
 */
#include "engine/sound/SoundSync.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void SoundSync::sync(World& world) {
    for (auto& [id, p] : voices_) {
        p.seen = false;
    }
    for (AudioSource* source : world.find_components<AudioSource>()) {
        if (!source->is_playing() || !source->enabled()) {
            continue;
        }
        const SoundMixer::VoiceParams params{source->effective_volume(), source->pitch,
                                             source->loop};
        auto it = voices_.find(source->id());
        if (it != voices_.end() && it->second.play_count == source->play_count()) {
            it->second.seen = true;
            if (!it->second.voice) {
                continue; // an unknown clip: silence for as long as it plays
            }
            if (!mixer_->playing(it->second.voice)) {
                // The entry stays for now; a later sync() that finds the source not playing sweeps
                // it out.
                source->stop(); // the clip played to its end
                continue;
            }
            mixer_->set(it->second.voice, params);
            continue;
        }
        if (it != voices_.end()) {
            mixer_->stop(it->second.voice); // played again: start over
        }
        const SoundMixer::VoiceId voice = mixer_->start(source->clip, params);
        if (!voice) {
            if (!source->clip.empty() && reported_.insert(source->clip).second) {
                log_->warning("no sound clip named \"" + source->clip + "\": it plays silence");
            }
        }
        // Stored even when the voice is 0, so a failed start is not tried again each frame, only
        // when the source is next played.
        voices_[source->id()] = Playing{voice, source->play_count(), true};
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.seen) {
            mixer_->stop(it->second.voice);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng
