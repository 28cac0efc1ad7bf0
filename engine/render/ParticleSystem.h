#pragma once
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace eng {

// A burst or stream of small particles (an explosion, rain), kept as data: play() starts
// it, and it stops by itself `duration` seconds of scaled time later unless it loops.
// A drawing backend spawns and moves the particles from these settings.
class ParticleSystem final : public Component {
public:
    // How long one play lasts, seconds; default 2.
    float duration = 2.0f;
    // Plays again and again until stopped; default false.
    bool looping = false;
    // Starts playing when the component becomes enabled; default false.
    bool play_on_awake = false;
    // Particles emitted per second while playing, and at the start of each play.
    float emission_rate = 0.0f;
    int burst_count = 30;
    // Upper bound on live particles; default 1000.
    int max_particles = 1000;
    // Each particle's life (seconds), start speed (m/s), size (m) and colour.
    float start_lifetime = 1.0f;
    float start_speed = 5.0f;
    float start_size = 0.5f;
    glm::vec4 start_color{1.0f, 0.6f, 0.2f, 1.0f};

    void play();
    void stop();
    bool is_playing() const { return playing_; }
    // Seconds since the current play began.
    float play_time() const { return play_time_; }
    // How many times play() has started it, for tests and diagnostics.
    int play_count() const { return play_count_; }

    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    bool playing_ = false;
    float play_time_ = 0.0f;
    int play_count_ = 0;
};

} // namespace eng
