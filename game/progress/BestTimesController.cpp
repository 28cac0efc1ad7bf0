/*
 * Keeps the best times in memory, reads them on waking and rewrites the whole file when a win
 * enters a level's list. RecordWin compares the win with the table as it stood, adds it, and saves
 * only if the list changed.
 */
#include "game/progress/BestTimesController.h"

#include "engine/core/World.h"

#include <cmath>
#include <cstdio>
#include <ctime>

eng::Handle<BestTimesController> BestTimesController::Instance;

namespace {

std::string LocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        // The fallback keeps the form that BestTimes::Parse demands; one malformed date would make
        // the whole file unusable at the next load.
        return "1970-01-01";
    }
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

std::function<std::string()> BestTimesController::today = LocalDate;

void BestTimesController::awake() {
    Instance = this;
    Load();
    game_object().dont_destroy_on_load();
}

std::string BestTimesController::FilePath() const {
    return file.Path(world());
}

void BestTimesController::Load() {
    // Emptied first, so a missing or unusable file leaves no times from before.
    times = {};
    const std::string startingWith = "starting with none";
    if (const std::optional<std::string> text = file.Read(world(), startingWith)) {
        BestTimes::Parsed parsed = BestTimes::Parse(*text);
        if (parsed.times) {
            times = std::move(*parsed.times);
        } else {
            file.Unusable(world(), parsed.error, startingWith);
        }
    }
}

bool BestTimesController::Save() {
    return file.Write(world(), times.Text());
}

BestTimesController::Outcome BestTimesController::RecordWin(int level, double seconds) {
    Outcome outcome;
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return outcome;
    }
    seconds = BestTimes::Rounded(seconds);
    // The old best, count and slowest time must be read before Add changes the list.
    outcome.previousBest = times.Best(level);
    const std::size_t before = times.Of(level).size();
    const std::optional<double> worst =
        before > 0 ? std::optional<double>(times.Of(level).back().seconds) : std::nullopt;
    outcome.newBest = times.Add(level, seconds, today());
    // Mirrors what Add keeps: with 20, 21 and 22 listed, another 22 is dropped, so nothing is
    // written. If Save fails, the time still stays in memory.
    const bool kept = before < BestTimes::Kept || (worst && seconds < *worst);
    outcome.saved = kept && Save();
    return outcome;
}

std::string BestTimesController::Format(double seconds) {
    char text[32];
    if (seconds < 60.0) {
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    } else {
        // For 65.32 this gives 1 minute, and the remaining 5.32 is padded to "05.32", making
        // "1:05.32".
        const auto minutes = static_cast<long long>(seconds / 60.0);
        std::snprintf(text, sizeof text, "%lld:%05.2f", minutes,
                      seconds - 60.0 * static_cast<double>(minutes));
    }
    return text;
}
