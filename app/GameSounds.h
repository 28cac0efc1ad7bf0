#pragma once
#include <string_view>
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
void add_game_sounds(eng::SoundMixer& mixer);
