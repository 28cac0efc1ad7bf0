#pragma once
#include "engine/sound/SoundClip.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class SoundMixer;
}

// The game's sounds, made by code at start (the project ships no recordings). An
// AudioSource plays one by setting `clip` to its name:
//   "tyre_roll"     loop: rolling rumble; raise `pitch` with speed (about 0.6 .. 2)
//   "freewheel"     loop: hub ticks while coasting; pitch with speed
//   "pedal"         loop: a push on the pedals twice a turn
//   "brake"         loop: a rubbery squeal
//   "crash"         a thump and scrape
//   "pickup"        a rising chime (health kit)
//   "checkpoint"    two bright notes (also as "checkpoint_pick")
//   "countdown"     a short beep (3, 2, 1)
//   "countdown_go"  the long, higher beep (go)
//   "explosion"     a deep boom with a rumbling tail
//   "click"         an interface tap
const std::vector<std::string_view>& game_sound_names();
// The clips by name, made on any thread (one after another: they share one seeded
// generator); add_game_sounds gives them to the mixer.
using GameSounds = std::vector<std::pair<std::string, eng::SoundClip>>;
GameSounds make_game_sounds();
void add_game_sounds(eng::SoundMixer& mixer, const GameSounds& sounds = make_game_sounds());
