#include "app/CommandLine.h"

#include "app/GameOptions.h"
#include "app/GameRun.h"
#include "app/LevelTool.h"
#include "app/SaveTool.h"
#include "engine/app/DataFolderLock.h"
#include "engine/app/PersistentDataPath.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <string>

namespace {

// The folder the game would save in, created if missing; empty (with the reason printed)
// when it cannot be used, so the game does not start with saves that are bound to fail.
std::string UsableDataFolder(const std::string& data_dir) {
    eng::PersistentDataPath folder(data_dir, eng::PersistentDataPath::process_environment());
    const std::string path = folder.get();
    if (!folder.error().empty()) {
        std::cerr << "rooftop-bmx: " << folder.error() << "\n";
        return {};
    }
    return path;
}

} // namespace

int run_command_line(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    CLI::App app{"Rooftop BMX"};
    app.require_subcommand(0, 1);
    GameOptions options;
    add_game_options(app, options);
    int exit_code = 0;
    add_save_commands(app, exit_code);
    add_level_commands(app, exit_code, options.data_dir, options.events_file);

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
    const std::string folder = UsableDataFolder(options.data_dir);
    if (folder.empty()) {
        return 1;
    }
    // Held for the whole run, so a second game on the folder cannot save over this one.
    const eng::DataFolderLock lock(folder);
    if (lock.state() == eng::DataFolderLock::State::InUse) {
        std::cerr << "rooftop-bmx: " << eng::DataFolderLock::in_use(folder) << "\n";
        return 1;
    }
    return options.headless ? run_headless(options, started) : run_windowed(options, started);
}
