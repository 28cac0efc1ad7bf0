// Rooftop BMX: the game's executable. With no subcommand it runs the game (for now the
// headless demo scene); the save and promo subcommands inspect or create progress files.
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return run_command_line(argc, argv);
}
