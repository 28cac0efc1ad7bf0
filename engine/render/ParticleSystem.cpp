/*
 * Keeps the play clock of a particle effect: play() restarts it, update() advances it and ends a
 * play that does not loop, and disabling the component stops it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"

namespace eng {

void ParticleSystem::play() {
    playing_ = true;
    play_time_ = 0.0f;
    ++play_count_;
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::on_enable() {
    if (play_on_awake) {
        play();
    }
}

void ParticleSystem::on_disable() {
    stop();
}

void ParticleSystem::update() {
    if (!playing_) {
        return;
    }
    play_time_ += time().delta_time();
    // A looping play is not ended here and its clock is not wrapped, so play_time_ can grow past
    // `duration`.
    if (!looping && play_time_ >= duration) {
        playing_ = false;
    }
}

} // namespace eng
