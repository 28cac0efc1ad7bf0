#pragma once
#include "app/GameOptions.h"

#include <chrono>

// The two ways the game runs. Each returns the process's exit code: 0 when the run ended
// as asked, 1 when it could not start (the reason is printed, one line).
//
// Headless: no window, no sound, every frame 1/60 s, as fast as the machine goes.
// Windowed: the window, the renderer and the sound card; real frame times (the first
// after the window was away clamped), until the window closes, the game quits, or
// --frames is reached. Both print one last line with the run's figures.
int run_headless(const GameOptions& options, std::chrono::steady_clock::time_point started);
int run_windowed(const GameOptions& options, std::chrono::steady_clock::time_point started);
