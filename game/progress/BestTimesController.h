#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progress/BestTimes.h"
#include "game/progress/SideFile.h"

#include <functional>
#include <optional>
#include <string>

// Owns the best times of a run, read from "times.toml" in the data folder when it wakes
// and written back (the safe way: a temporary file renamed over the old one) after every
// won race that makes the list. Like the save record's store it survives scene loads.
//
// A file that cannot be used (not a regular file, too large, not the format) is said in
// one log line and the run starts with no times; the first time written then moves the
// old file aside to "times.toml.damaged" rather than over it, or, if it cannot be moved,
// nothing is written over it.
class BestTimesController : public eng::Component {
public:
    static eng::Handle<BestTimesController> Instance;

    // The day a time is ridden, "YYYY-MM-DD". The game's start sets the computer's
    // calendar; tests set a fixed day.
    static std::function<std::string()> today;

    struct Outcome {
        bool newBest = false;
        std::optional<double> previousBest; // the best before this race
        bool saved = false;
    };

    void awake() override;

    // A won race of `level` in `seconds`: kept when among the level's best, then saved.
    Outcome RecordWin(int level, double seconds);
    const BestTimes& Times() const { return times; }
    std::string FilePath() const;

    // "18.59 s" under a minute, "1:05.32" from a minute on.
    static std::string Format(double seconds);

private:
    void Load();
    bool Save();

    BestTimes times;
    SideFile file{"Best times", "times.toml", BestTimes::MaxFileBytes};
};
