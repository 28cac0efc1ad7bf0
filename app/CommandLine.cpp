#include "app/CommandLine.h"

#include "app/DemoScene.h"
#include "app/SaveTool.h"
#include "engine/app/PersistentDataPath.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <limits>
#include <string>

namespace {

constexpr int MostFrames = std::numeric_limits<int>::max();

// Any whole number of frames an int holds, from 1.
std::string CheckFrames(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc{} && stop == end && value >= 1) {
        return {};
    }
    return "must be a whole number from 1 to " + std::to_string(MostFrames) + ", not \"" + text +
           "\"";
}

// The folder the game would save in, created if missing; false (with the reason printed)
// when it cannot be used, so the game does not start with saves that are bound to fail.
bool DataFolderUsable(const std::string& data_dir) {
    eng::PersistentDataPath folder(data_dir, eng::PersistentDataPath::process_environment());
    folder.get();
    if (!folder.error().empty()) {
        std::cerr << "rooftop-bmx: " << folder.error() << "\n";
        return false;
    }
    return true;
}

} // namespace

int run_command_line(int argc, char** argv) {
    CLI::App app{"Rooftop BMX"};
    app.require_subcommand(0, 1);

    int frames = 180;
    app.add_option("--frames", frames, "Frames the headless demo runs")
        ->check(CLI::Validator([](std::string& text) { return CheckFrames(text); },
                               "1.." + std::to_string(MostFrames)));

    std::string data_dir;
    app.add_option("--data-dir", data_dir,
                   "Folder of the save files (default: $ROOFTOP_BMX_DATA_DIR, else the XDG "
                   "data folder)");

    int exit_code = 0;
    add_save_commands(app, exit_code);

    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty()) {
        if (!DataFolderUsable(data_dir)) {
            return 1;
        }
        return run_demo(frames, data_dir);
    }
    return exit_code;
}
