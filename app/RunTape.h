#pragma once
#include "app/GameOptions.h"
#include "app/TapeCheck.h"
#include "engine/platform/InputTape.h"

#include <optional>

namespace eng {
class InputReporter;
class World;
} // namespace eng
class RaceReport;

// The --record or --replay side of one run, as both frame loops use it. A recording is
// stamped with what it was made against and keeps the lines the run printed; a replay is
// refused when it does not fit these files or this --level, plays the recorded screen,
// and is followed line by line, so a run that ends differently says where it parted.
class RunTape {
public:
    // Before the world: reads --replay's tape, if any, and takes its seed and level into
    // `o`. Returns the exit status to stop with (2: the file is not a tape, 1: it does not
    // fit this game), or nullopt to go on.
    std::optional<int> load(GameOptions& o);

    // Once the world and the recorder exist and the screen is known.
    void start(eng::World& world, eng::InputReporter& recorder, const GameOptions& o,
               eng::InputTape::Screen screen);
    // Hears the race lines; call once the report exists.
    void listen(RaceReport& report);

    bool replaying() const { return replaying_; }
    int frames() const { return static_cast<int>(replay_.frames.size()); }
    const eng::InputTape::Frame& frame(int index) const {
        return replay_.frames.at(static_cast<std::size_t>(index));
    }
    // After frame `index` ran; false once the replay has parted from the tape.
    bool frame_done(int index, double game_seconds);

    // After the loop: saves the recording, or judges the replay. Returns the exit status
    // to end with instead of the run's own (1), or nullopt.
    std::optional<int> finish(const GameOptions& o, int ran);

private:
    bool replaying_ = false;
    eng::InputTape replay_;
    std::optional<ReplayJudge> judge_;
    eng::InputReporter* recorder_ = nullptr; // the loop's; outlives this
};
