#include "app/RunTape.h"

#include "app/RaceReport.h"
#include "engine/app/AtomicFile.h"
#include "engine/core/World.h"
#include "engine/input/ScreenMode.h"
#include "engine/platform/InputReporter.h"

#include <iostream>
#include <span>

std::optional<int> RunTape::load(GameOptions& o) {
    if (o.replay_file.empty()) {
        return std::nullopt;
    }
    const eng::ReadResult read =
        eng::read_whole_file(o.replay_file, eng::InputTape::max_file_bytes);
    if (!read) {
        std::cerr << "rooftop-bmx: " << read.error << "\n";
        return 2;
    }
    eng::InputTape::Parsed parsed = eng::InputTape::parse(
        std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
    if (!parsed.ok) {
        // Not a tape is the caller's mistake; a tape cut short is a run that ends early.
        std::cerr << "rooftop-bmx: " << o.replay_file << ", " << parsed.error << "\n";
        return parsed.cut_short ? 1 : 2;
    }
    replay_ = std::move(parsed.tape);
    const TapeStamp now =
        TapeStamp::Now(o.level.value_or(replay_.level.value_or(0)), replay_.screen);
    if (const std::string misfit = WhyTapeDoesNotFit(replay_, now); !misfit.empty()) {
        std::cerr << "rooftop-bmx: " << o.replay_file << " cannot be replayed: " << misfit << "\n";
        return 1;
    }
    // The replay draws the recorded run's random numbers and starts where it started.
    o.seed = replay_.seed;
    if (replay_.level && *replay_.level != 0) {
        o.level = *replay_.level;
    }
    replaying_ = true;
    // A tape the game recorded carries its stamp and every line its run printed; one
    // written by hand (a test's script of taps) has neither, and is not held to them.
    if (!replay_.files.empty()) {
        judge_.emplace(replay_);
    }
    return std::nullopt;
}

void RunTape::start(eng::World& world, eng::InputReporter& recorder, const GameOptions& o,
                    eng::InputTape::Screen screen) {
    recorder_ = &recorder;
    if (!o.record_file.empty()) {
        recorder.start_recording(o.seed);
        // The autopilot starts on the menu and taps its way to the level, and so does the
        // replay of its tape.
        const int level = o.autopilot ? 0 : o.level.value_or(0);
        TapeStamp::Now(level, screen).WriteOn(recorder.tape());
    }
    auto* mode = world.system<eng::ScreenMode>();
    if (replaying_ && mode != nullptr && replay_.screen != eng::InputTape::Screen::Unknown) {
        mode->play_back(replay_.screen != eng::InputTape::Screen::None,
                        replay_.screen == eng::InputTape::Screen::Fullscreen);
    }
}

void RunTape::listen(RaceReport& report) {
    report.on_line([this](const std::string& line) {
        if (judge_) {
            judge_->heard(line);
        }
        if (recorder_ != nullptr) {
            recorder_->note_result(line);
        }
    });
}

bool RunTape::frame_done(int index, double game_seconds) {
    return !judge_ || judge_->frame_done(index, game_seconds);
}

std::optional<int> RunTape::finish(const GameOptions& o, int ran) {
    if (judge_) {
        judge_->stopped(ran, o.frames.has_value() && *o.frames <= ran);
        if (judge_->diverged()) {
            std::cerr << "rooftop-bmx: " << o.replay_file << ": " << judge_->divergence() << "\n";
            return 1;
        }
    }
    if (o.record_file.empty() || recorder_ == nullptr) {
        return std::nullopt;
    }
    const std::string text = recorder_->tape().format();
    const eng::WriteResult w = eng::write_file_atomically(
        o.record_file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!w) {
        std::cerr << "rooftop-bmx: the recording was not saved: " << w.error << "\n";
        return 1;
    }
    return std::nullopt;
}
