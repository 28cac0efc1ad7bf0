// Rooftop BMX: the game's executable. With no subcommand it runs the game (for now the
// headless demo scene); the save and promo subcommands inspect or create progress files.
#include "app/DemoScene.h"
#include "app/LevelTool.h"
#include "app/SaveTool.h"

#include <CLI/CLI.hpp>

#include <string>

int main(int argc, char** argv) {
    CLI::App app{"Rooftop BMX"};
    app.require_subcommand(0, 1);

    int frames = 180;
    app.add_option("--frames", frames, "Frames the headless demo runs")->check(CLI::PositiveNumber);

    std::string data_dir;
    app.add_option("--data-dir", data_dir,
                   "Folder of the save files (default: $ROOFTOP_BMX_DATA_DIR, else the XDG "
                   "data folder)");

    std::string events;
    app.add_option("--events", events,
                   "Also append every analytics event to this file, one JSON line each");

    int exit_code = 0;
    add_save_commands(app, exit_code);
    add_level_commands(app, exit_code, data_dir, events);

    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty()) {
        return run_demo(frames, data_dir, events);
    }
    return exit_code;
}
