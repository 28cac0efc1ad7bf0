#pragma once
#include "app/HostOption.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

// How the game was started (rooftop-bmx --help lists them).
struct GameOptions {
    bool headless = false;
    bool autopilot = false;
    std::optional<int> level;  // --level N: start that level
    int levels = 1;            // --levels K: K levels in a row
    std::string data_dir;      // --data-dir DIR
    std::string events_file;   // --events FILE
    std::uint32_t seed = 1;    // --seed N
    std::optional<int> frames; // --frames N
    std::string screenshot;    // --screenshot FILE, written after the last frame
    HostOptions host;          // --no-host and the desktop host's debug switches
    std::string record_file;   // --record FILE
    std::string replay_file;   // --replay FILE
    std::string quality;       // --quality NAME: the graphics quality (default highest)
    std::string level_file;    // --level-file FILE: ride that level file
    bool watch = false;        // --watch: rebuild the level file's race when it is saved

    // Frames a headless run without --frames or --autopilot runs: ten seconds of game.
    static constexpr int default_headless_frames = 600;
};

void add_game_options(CLI::App& app, GameOptions& options);
// Checks the combinations CLI11 cannot; empty when fine, else the reason.
std::string check_game_options(const GameOptions& options);
