#pragma once
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

class LevelLibrary;

// The level files and the race, from the command line:
//   levels check [DIR]   checks every level file of DIR (default: the shipped levels) and
//                        exits 1 with the first bad file's problems, one "file:line:column:
//                        message" line each
//   levels map FILE OUT  draws the level file from above into the PNG picture OUT
//   race                 rides the race scene headless: --level N or --free, --frames F,
//                        --pedal to hold the gas, --cars to let the opponents drive
// `data_dir` and `events` are the program's --data-dir and --events values, read when the
// command runs.
void add_level_commands(CLI::App& app, int& exit_code, const std::string& data_dir,
                        const std::string& events);

// One headless ride of the race scene in a world of its own.
struct RaceRun {
    int level = 1;
    bool free = false;
    int frames = 600;   // of 1/60 s, the load and the first frame among them
    bool pedal = false; // hold the gas all the way
    std::string folder; // the level files (the command's --levels)
    bool quiet = false; // print nothing: no log lines, no result line
    bool cars = false;  // the save record's mode set so that the level's opponents drive
};

// Builds the race scene of `levels` at the run's level, confirms the mission panel at once
// and rides the run's frames; prints the result line unless quiet. Returns the exit status.
int RideRace(const RaceRun& run, std::shared_ptr<const LevelLibrary> levels,
             const std::string& data_dir, const std::string& events);
