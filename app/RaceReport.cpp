/*
 * Reports races as text by polling: each call of watch compares the running race with what was
 * remembered from the call before, and writes a line for a new checkpoint target, a higher lap
 * count or the results panel. The player's purse is read again on every watched frame until that
 * panel shows, so the difference afterwards is what the race paid. Results add up over the races,
 * and finish writes the total.
 */
#include "app/RaceReport.h"

#include "engine/core/World.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerDataController.h"
#include "game/race/CheckPointController.h"
#include "game/race/LevelsManager.h"
#include "game/race/Timer.h"

#include <cstdio>
#include <string>

namespace {

std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(seconds));
    return text;
}

float RaceTime() {
    const Timer* clock = Timer::Instance.get();
    return clock ? clock->ElapsedTime() : 0.0f;
}

std::string LevelName() {
    return "level " + std::to_string(MConstants::CurrentLevelNumber);
}

// A negative number brings its own sign; zero is written "+0".
std::string Signed(std::int64_t value) {
    return (value < 0 ? "" : "+") + std::to_string(value);
}

} // namespace

// Without a store or a loaded record this gives an empty purse rather than failing.
RaceReport::Purse RaceReport::Read() {
    const PlayerDataController* store = PlayerDataController::Instance.get();
    if (store == nullptr || !store->playerData) {
        return {};
    }
    const PlayerDataSerializeable& r = *store->playerData;
    return {r.PlayerGold, r.PlayerCash, r.xpoints};
}

// For 42.5 seconds, 1 star and a purse of 100, 0 and 20 this gives "42.50 s, 1 star, +100 gold, +0
// cash, +20 xp".
std::string RaceReport::Tally(double seconds, int stars, const Purse& paid) {
    return Seconds(static_cast<float>(seconds)) + ", " + std::to_string(stars) +
           (stars == 1 ? " star, " : " stars, ") + Signed(paid.gold) + " gold, " +
           Signed(paid.cash) + " cash, " + Signed(paid.xp) + " xp";
}

// Needs a live CheckPointController, which watch has checked. Starting from the race's present
// target keeps that first one from counting as a checkpoint passed. The totals over all races
// stay.
void RaceReport::new_race() {
    race_ = CheckPointController::instance;
    target_ = race_->targetCheckPoint;
    checkpoints_ = 0;
    laps_ = 0;
    ended_ = false;
}

void RaceReport::watch(eng::World& world) {
    CheckPointController* race = CheckPointController::instance.get();
    if (race == nullptr) {
        return;
    }
    if (race != race_.get()) {
        new_race();
    }
    if (ended_) {
        return;
    }
    // Passing a checkpoint moves the guide arrow on to the next one's target.
    if (race->targetCheckPoint.get() != target_.get()) {
        // Remembered even before the start, so a target that moves while the race is being set up
        // is not counted once it runs.
        target_ = race->targetCheckPoint;
        if (MConstants::isGameStarted) {
            say(LevelName() + ": checkpoint " + std::to_string(++checkpoints_) + " at " +
                Seconds(RaceTime()));
        }
    }
    if (const LevelsManager* levels = LevelsManager::instance.get();
        levels && levels->PlayerLaps > laps_) {
        // Takes over the count itself, so a jump of two laps between calls gives one line with the
        // later number.
        laps_ = levels->PlayerLaps;
        say(LevelName() + ": lap " + std::to_string(laps_) + " at " + Seconds(RaceTime()));
    }
    if (!panels_.shown(world, "GameOverPanel")) {
        before_ = Read(); // what the record held before the results paid
        return;
    }
    // Silences the calls that follow until another controller appears; otherwise every frame with
    // the panel up would count the race again.
    ended_ = true;
    print_result();
    out_->flush();
}

void RaceReport::print_result() {
    const Purse now = Read();
    const Purse paid{now.gold - before_.gold, now.cash - before_.cash, now.xp - before_.xp};
    const Timer* clock = Timer::Instance.get();
    const bool won = MConstants::isPlayerWin;
    // A lost race earns no star, as the results record it.
    const int stars = won && clock ? clock->getStars() : 0;
    ++races_;
    wins_ += won ? 1 : 0;
    stars_ += stars;
    raced_ += RaceTime();
    paid_ = {paid_.gold + paid.gold, paid_.cash + paid.cash, paid_.xp + paid.xp};
    say(LevelName() + ": " + (won ? "won in " : "lost after ") + Tally(RaceTime(), stars, paid));
}

// The listener gets the line without its line break. The total from finish goes to the stream
// alone.
void RaceReport::say(const std::string& line) {
    *out_ << line << "\n";
    if (listener_) {
        listener_(line);
    }
}

void RaceReport::finish() {
    if (races_ == 0) {
        return;
    }
    *out_ << "won " << wins_ << " of " << races_ << (races_ == 1 ? " race in " : " races in ")
          << Tally(raced_, stars_, paid_) << "\n";
    out_->flush();
}
