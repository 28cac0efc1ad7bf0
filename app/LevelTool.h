#pragma once
#include <CLI/CLI.hpp>

#include <string>

// The level files and the race, from the command line:
//   levels check [DIR]   checks every level file of DIR (default: the shipped levels) and
//                        exits 1 with the first bad file's problems, one "file:line:column:
//                        message" line each
//   levels map FILE OUT  draws the level file from above into the PNG picture OUT
//   race                 rides the race scene headless: --level N or --free, --frames F
// `data_dir` and `events` are the program's --data-dir and --events values, read when the
// command runs.
void add_level_commands(CLI::App& app, int& exit_code, const std::string& data_dir,
                        const std::string& events);
