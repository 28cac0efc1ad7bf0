#pragma once
#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

// Checks for the command line's values, each taking the text as typed, so every value is
// judged before it is converted (an empty --seed is not 0, "nan" is not a length of time)
// and the reason reads as a person would write it.

// A whole number from `low` to `high`: "must be a whole number from 1 to 1000, not "0"".
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high);
// A finite number of seconds from `low` to `high` ("nan", "inf" and 1e39 are refused).
CLI::Validator SecondsBetween(double low, double high);
// Any text but the empty one.
CLI::Validator NotEmpty();
// A path the game may write a file of its own at (see eng::why_not_writable_here).
CLI::Validator OutputPath();
// A regular file that exists: a FIFO, a device or a folder is refused, so nothing blocks.
CLI::Validator InputFile();
