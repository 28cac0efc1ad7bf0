#pragma once

// The executable's command line, as main() runs it. With no subcommand it runs the game
// (for now the headless demo scene) over the data folder, which must be a folder it can
// use: otherwise one line says which path is wrong and the status is 1. The save and
// promo subcommands (SaveTool.h) inspect or create progress files. A bad option value
// says what is allowed. Returns the process's exit status.
int run_command_line(int argc, char** argv);
