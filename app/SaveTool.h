#pragma once
#include <CLI/CLI.hpp>

// The executable's file tools:
//   save new FILE     writes a fresh save record built from the shipped default data
//   save dump FILE    prints the save record in FILE as JSON (see RecordJson)
//   promo new FILE    writes the default promotion list
//   promo dump FILE   prints the promotion list in FILE as JSON
// A command that fails prints one line on standard error and sets exit_code to 1; a
// successful one leaves exit_code alone. "dump" of a file that reads but that the game
// would not use (a save record without a star list, a promotion file without its list)
// prints the JSON and fails with the reason. Bytes after the end of the stream, which the
// game ignores, are noted on standard error; the dump still succeeds.
void add_save_commands(CLI::App& app, int& exit_code);
