/*
 * Ties the command line to a GameOptions in two stages. During the parse CLI11 checks each value
 * by itself and stores it through the references bound here, so the struct must outlive the parse.
 * Afterwards check_game_options reads the filled struct for options that clash or need one
 * another.
 */
#include "app/GameOptions.h"

#include "app/OptionChecks.h"

#include <cstdint>
#include <limits>

namespace {

// The frame count is stored in an int, so a larger number is refused during the parse.
constexpr std::int64_t MostFrames = std::numeric_limits<int>::max();
// Held in 64 bits, where the largest 32-bit seed, 4294967295, still fits.
constexpr std::int64_t MostSeed = std::numeric_limits<std::uint32_t>::max();

} // namespace

void add_game_options(CLI::App& app, GameOptions& o) {
    app.add_flag("--headless", o.headless,
                 "No window and no sound; frames run as fast as they can at 1/60 s each");
    app.add_flag("--autopilot", o.autopilot,
                 "Play through the menus and ride to the finish as a person would");
    // The optional stays empty unless the option is given, which is how the later check tells a
    // chosen level from none.
    app.add_option("--level", o.level, "Level to play (from 1), as if chosen on the level page")
        ->check(WholeNumber(1, 1000));
    app.add_option("--levels", o.levels, "Levels in a row, through the results' next-level button")
        ->check(WholeNumber(1, 1000));
    app.add_option("--data-dir", o.data_dir,
                   "Folder of the save and settings files (default: $ROOFTOP_BMX_DATA_DIR, else "
                   "the XDG data folder)")
        ->check(NotEmpty());
    app.add_option("--events", o.events_file, "Write the analytics events to FILE")
        ->check(OutputPath());
    app.add_option("--seed", o.seed, "Seed of the game's random numbers")
        ->check(WholeNumber(0, MostSeed));
    app.add_option("--frames", o.frames, "Stop after N frames")->check(WholeNumber(1, MostFrames));
    app.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG image")
        ->check(OutputPath());
    AddHostOptions(app, o.host);
    app.add_option("--record", o.record_file, "Write every input of the run to FILE")
        ->check(OutputPath());
    // The names must match exactly, so "High" is refused; the string stays empty when the option
    // is not given.
    app.add_option("--quality", o.quality,
                   "Graphics quality: lowest, poor, low, medium, high, highest")
        ->check(CLI::IsMember({"lowest", "poor", "low", "medium", "high", "highest"}));
    app.add_option("--replay", o.replay_file, "Play back the inputs recorded in FILE")
        ->check(InputFile());
    app.add_option("--level-file", o.level_file,
                   "Ride the level file FILE (see docs/LEVELS.md); nothing of the ride is saved")
        ->check(InputFile());
    app.add_flag("--watch", o.watch,
                 "With --level-file: build the level again each time its file is saved");
}

// The tests run in order and the first that fails gives the answer: --record, --replay and
// --autopilot together report only the first pair.
std::string check_game_options(const GameOptions& o) {
    if (!o.record_file.empty() && !o.replay_file.empty()) {
        return "--record and --replay cannot be used together";
    }
    if (o.autopilot && !o.replay_file.empty()) {
        return "--autopilot and --replay cannot be used together: a replay plays the recorded "
               "inputs";
    }
    // The count starts at 1, so --levels 1 passes without the autopilot just as leaving it out
    // does.
    if (o.levels > 1 && !o.autopilot) {
        return "--levels needs --autopilot";
    }
    if (o.watch && o.level_file.empty()) {
        return "--watch needs --level-file";
    }
    // o.level is tested for being given, not for its number, so even --level 1 clashes.
    if (!o.level_file.empty() && (o.level || o.autopilot)) {
        return "--level-file cannot be used with --level or --autopilot: it names the level "
               "to ride";
    }
    if (!o.level_file.empty() && (!o.record_file.empty() || !o.replay_file.empty())) {
        return "--level-file cannot be used with --record or --replay: a recording rides the "
               "shipped levels";
    }
    if (o.headless && !o.screenshot.empty()) {
        return "--screenshot needs the window: drop --headless";
    }
    // An empty string, which the caller reads as no clash.
    return {};
}
