#include "app/GameOptions.h"

#include <charconv>
#include <limits>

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

} // namespace

void add_game_options(CLI::App& app, GameOptions& o) {
    app.add_flag("--headless", o.headless,
                 "No window and no sound; frames run as fast as they can at 1/60 s each");
    app.add_flag("--autopilot", o.autopilot,
                 "Play through the menus and ride to the finish as a person would");
    app.add_option("--level", o.level, "Level to play (from 1)")->check(CLI::Range(1, 1000));
    app.add_option("--levels", o.levels, "Levels in a row, through the results' next-level button")
        ->check(CLI::Range(1, 1000));
    app.add_option("--data-dir", o.data_dir,
                   "Folder of the save and settings files (default: $ROOFTOP_BMX_DATA_DIR, else "
                   "the XDG data folder)");
    app.add_option("--events", o.events_file, "Write the analytics events to FILE");
    app.add_option("--seed", o.seed, "Seed of the game's random numbers");
    app.add_option("--frames", o.frames, "Stop after N frames")
        ->check(CLI::Validator([](std::string& text) { return CheckFrames(text); },
                               "1.." + std::to_string(MostFrames)));
    app.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG image");
    AddHostOptions(app, o.host);
    app.add_option("--record", o.record_file, "Write every input of the run to FILE");
    app.add_option("--quality", o.quality,
                   "Graphics quality: lowest, poor, low, medium, high, highest")
        ->check(CLI::IsMember({"lowest", "poor", "low", "medium", "high", "highest"}));
    app.add_option("--replay", o.replay_file, "Play back the inputs recorded in FILE")
        ->check(CLI::ExistingFile);
}

std::string check_game_options(const GameOptions& o) {
    if (!o.record_file.empty() && !o.replay_file.empty()) {
        return "--record and --replay cannot be used together";
    }
    if (o.autopilot && !o.replay_file.empty()) {
        return "--autopilot and --replay cannot be used together: a replay plays the recorded "
               "inputs";
    }
    if (o.levels > 1 && !o.autopilot) {
        return "--levels needs --autopilot";
    }
    if (o.headless && !o.screenshot.empty()) {
        return "--screenshot needs the window: drop --headless";
    }
    return {};
}
