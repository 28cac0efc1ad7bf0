// Rooftop BMX: the game's executable. With no subcommand it plays the game, in a window
// or (--headless) without one; the save and promo subcommands inspect or create the
// progress files.
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return run_command_line(argc, argv);
}
