#pragma once

namespace eng {
class World;
}

// A headless stand-in scene until the game's own scenes exist: a few objects whose
// components report their lifecycle, a delayed call, a routine and a scene reload.
void build_demo_scene(eng::World& world);
// Runs the demo for `frames` frames of 1/60 s, printing the trace to stdout; returns 0.
int run_demo(int frames);
