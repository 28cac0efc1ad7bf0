#pragma once
#include <string>

namespace eng {
class World;
}

// A headless stand-in scene until the game's own scenes exist: a few objects whose
// components report their lifecycle, a delayed call, a routine and a scene reload.
void build_demo_scene(eng::World& world);
// Loads the player's save from the data folder (`data_dir`, or the default folder when
// empty), then runs the demo for `frames` frames of 1/60 s, printing the trace to stdout.
// Analytics events go to the file `events` as well when it is not empty.
int run_demo(int frames, const std::string& data_dir, const std::string& events = {});
