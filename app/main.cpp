// Rooftop BMX: the game's executable. With no subcommand it plays the game, in a window
// or (--headless) without one; the save and promo subcommands inspect or create the
// progress files.
#include "app/GameOptions.h"
#include "app/GameRun.h"
#include "app/SaveTool.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    CLI::App app{"Rooftop BMX"};
    app.require_subcommand(0, 1);
    GameOptions options;
    add_game_options(app, options);
    int exit_code = 0;
    add_save_commands(app, exit_code);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // A bad flag or value is the caller's mistake: say which, and exit 2.
        std::cerr << "rooftop-bmx: " << e.what() << " (see rooftop-bmx --help)\n";
        return 2;
    }
    if (!app.get_subcommands().empty()) {
        return exit_code;
    }
    if (const std::string problem = check_game_options(options); !problem.empty()) {
        std::cerr << "rooftop-bmx: " << problem << " (see rooftop-bmx --help)\n";
        return 2;
    }
    return options.headless ? run_headless(options, started) : run_windowed(options, started);
}
