/*
 * Synthesizes the game's sound clips by layering tones and noise over silence, then setting the
 * level as the last step. One table pairs each name with the function that makes its clip, and
 * both the list of names and the clips are read from it, in the same order. The makers run one
 * after another on a single seeded Synth, so the noise in a clip depends on the noise made before
 * it. The finished clips are then handed to the mixer under their names.
 */
#include "app/GameSounds.h"

#include "engine/sound/SoundMixer.h"
#include "engine/sound/Synth.h"

#include <functional>
#include <string>
#include <utility>

namespace {

using eng::SoundClip;
using eng::Synth;
using Maker = std::function<SoundClip(Synth&)>;

SoundClip tyre_roll(Synth& s) {
    SoundClip c = Synth::silence(1.0f);
    s.noise(c, 0.0f, 1.0f, 350.0f, 1.0f, 0.0f);
    // A steady 55 Hz for one second is 55 whole cycles, so the hum ends where it began; the seam
    // below is for the noise, which does not.
    Synth::tone(c, 0.0f, 1.0f, 55.0f, 55.0f, 0.25f, 0.0f);
    Synth::loop_seam(c, 0.02f);
    Synth::normalize(c, 0.5f);
    return c;
}

SoundClip freewheel(Synth& s) {
    SoundClip c = Synth::silence(0.4f);
    // The ticks start at 0, 0.05 and so on up to 0.35 s, so the next pass of the loop, at 0.4 s,
    // keeps the same spacing. The last tick ends at 0.37 s, which leaves silence at the wrap.
    for (int i = 0; i < 8; ++i) {
        s.noise(c, 0.05f * static_cast<float>(i), 0.02f, 7000.0f, 1.0f, 0.0005f, 250.0f);
    }
    Synth::normalize(c, 0.35f);
    return c;
}

SoundClip pedal(Synth& s) {
    SoundClip c = Synth::silence(0.8f);
    s.noise(c, 0.0f, 0.35f, 900.0f, 1.0f, 0.12f, 6.0f);
    // Half of the clip's 0.8 s later, so the pushes stay evenly spaced when it loops.
    s.noise(c, 0.4f, 0.35f, 900.0f, 1.0f, 0.12f, 6.0f);
    Synth::loop_seam(c, 0.01f);
    Synth::normalize(c, 0.3f);
    return c;
}

SoundClip brake(Synth& s) {
    SoundClip c = Synth::silence(0.6f);
    Synth::tone(c, 0.0f, 0.6f, 2100.0f, 2250.0f, 0.6f, 0.0f, 0.0f, 0.2f);
    s.noise(c, 0.0f, 0.6f, 3000.0f, 0.5f, 0.0f);
    Synth::loop_seam(c, 0.02f);
    Synth::normalize(c, 0.35f);
    return c;
}

SoundClip crash(Synth& s) {
    SoundClip c = Synth::silence(0.9f);
    Synth::tone(c, 0.0f, 0.4f, 110.0f, 40.0f, 1.0f, 0.002f, 8.0f);
    s.noise(c, 0.0f, 0.9f, 2500.0f, 0.9f, 0.002f, 5.0f);
    Synth::normalize(c, 0.9f);
    return c;
}

SoundClip pickup(Synth&) {
    SoundClip c = Synth::silence(0.35f);
    Synth::tone(c, 0.0f, 0.35f, 660.0f, 1320.0f, 0.6f, 0.005f, 6.0f);
    Synth::tone(c, 0.08f, 0.27f, 990.0f, 1980.0f, 0.4f, 0.005f, 8.0f);
    Synth::normalize(c, 0.7f);
    return c;
}

SoundClip checkpoint(Synth&) {
    SoundClip c = Synth::silence(0.5f);
    Synth::tone(c, 0.0f, 0.18f, 880.0f, 880.0f, 0.7f, 0.004f, 4.0f, 0.15f);
    // Starts 0.03 s before the first note ends and runs to the clip's end: 0.15 + 0.35 = 0.5.
    Synth::tone(c, 0.15f, 0.35f, 1175.0f, 1175.0f, 0.7f, 0.004f, 5.0f, 0.15f);
    Synth::normalize(c, 0.7f);
    return c;
}

SoundClip beep(float hz, float seconds) {
    SoundClip c = Synth::silence(seconds);
    Synth::tone(c, 0.0f, seconds, hz, hz, 0.8f, 0.004f, 1.0f, 0.3f);
    Synth::normalize(c, 0.6f);
    return c;
}

SoundClip explosion(Synth& s) {
    SoundClip c = Synth::silence(1.6f);
    Synth::tone(c, 0.0f, 0.8f, 70.0f, 28.0f, 1.0f, 0.003f, 3.0f);
    s.noise(c, 0.0f, 1.6f, 1200.0f, 1.0f, 0.003f, 2.5f);
    s.noise(c, 0.0f, 0.15f, 6000.0f, 0.6f, 0.001f, 20.0f);
    Synth::normalize(c, 0.95f);
    return c;
}

SoundClip click(Synth&) {
    SoundClip c = Synth::silence(0.05f);
    Synth::tone(c, 0.0f, 0.05f, 1800.0f, 1200.0f, 0.8f, 0.0005f, 70.0f);
    Synth::normalize(c, 0.5f);
    return c;
}

const std::vector<std::pair<std::string_view, Maker>>& table() {
    static const std::vector<std::pair<std::string_view, Maker>> sounds = {
        {"tyre_roll", tyre_roll},
        {"freewheel", freewheel},
        {"pedal", pedal},
        {"brake", brake},
        {"crash", crash},
        {"pickup", pickup},
        {"checkpoint", checkpoint},
        {"checkpoint_pick", checkpoint}, // the name the race scene's checkpoint source uses
        {"countdown", [](Synth&) { return beep(880.0f, 0.18f); }},
        {"countdown_go", [](Synth&) { return beep(1320.0f, 0.45f); }},
        {"explosion", explosion},
        {"click", click},
    };
    return sounds;
}

} // namespace

const std::vector<std::string_view>& game_sound_names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        // The views point at the table's string literals, so they stay valid for the whole run.
        for (const auto& [name, make] : table()) {
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

GameSounds make_game_sounds() {
    Synth synth(7u); // fixed seed: the same sounds every run
    GameSounds sounds;
    for (const auto& [name, make] : table()) {
        sounds.emplace_back(std::string(name), make(synth));
    }
    return sounds;
}

void add_game_sounds(eng::SoundMixer& mixer, const GameSounds& sounds) {
    for (const auto& [name, clip] : sounds) {
        mixer.add_clip(name, clip);
    }
}
