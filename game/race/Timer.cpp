/*
 * Counts race time in physics steps and shows the time left in a timed level or else the time run,
 * ending the race when a timed allowance is used up. `time` is the running total that getStars
 * also reads, while tempTime holds the value last shown. Counting waits for isGameStarted and
 * stops at isGameOver.
 */
#include "game/race/Timer.h"

#include "engine/core/Time.h"
#include "game/progress/MConstants.h"
#include "game/race/HudMenuManager.h"
#include "game/race/Level.h"
#include "game/race/LevelsManager.h"

#include <cmath>
#include <cstdio>

eng::Handle<Timer> Timer::Instance;

void Timer::awake() {
    Instance = this;
}

const Level* Timer::Allowance() const {
    const LevelsManager* manager = LevelsManager::instance.get();
    return manager ? manager->NumberedLevel(MConstants::CurrentLevelNumber) : nullptr;
}

void Timer::start() {
    MConstants::isTimeOver = false;
    // The member `time` hides the component's time() function, hence the qualified call.
    time = static_cast<double>(eng::Component::time().delta_time());
    const Level* level = Allowance();
    Show(level ? level->time - static_cast<float>(time) : 0.0f);
}

void Timer::fixed_update() {
    if (!LevelsManager::instance || MConstants::isGameOver || !MConstants::isGameStarted) {
        return;
    }
    const Level* level = Allowance();
    if (level == nullptr) {
        return;
    }
    time += static_cast<double>(eng::Component::time().delta_time());
    if (level->isTimedMission && MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL) {
        tempTime = level->time - static_cast<float>(time);
        if (tempTime <= 0.0f) {
            // With 60 s allowed and 60.02 s run, the -0.02 left becomes 0 and the clock ends on 00
            // : 00.
            tempTime = 0.0f;
            // Surviving the whole allowance wins; running out of it otherwise loses.
            MConstants::isPlayerWin = level->isSurvivalMission;
            if (!level->isSurvivalMission) {
                MConstants::isTimeOver = true;
            }
            Show(tempTime);
            if (HudMenuManager* hud = HudMenuManager::instance.get()) {
                hud->GameOver();
            }
            return;
        }
    } else {
        tempTime = static_cast<float>(time);
    }
    Show(tempTime);
}

// The label keeps its old text until the next Show.
void Timer::resetTime() {
    MConstants::isTimeOver = false;
    time = 0.0;
}

// Rates the share of the allowance left. Of 100 s, 65 used leaves 35 % and gives 3 stars, 80 used
// leaves 20 % and gives 2, 90 used leaves 10 % and gives 1. A missing level or an allowance of 0
// gives 1 before the division is reached.
int Timer::getStars() const {
    const Level* level = Allowance();
    if (level == nullptr || level->time <= 0.0f) {
        return 1;
    }
    const float left = (level->time - static_cast<float>(time)) / level->time * 100.0f;
    if (left >= 30.0f) {
        return 3;
    }
    return left >= 15.0f ? 2 : 1;
}

std::string Timer::FormatClock(float seconds) {
    // The casts drop fractions, so 125.9 s reads 02 : 05.
    const auto minutes = static_cast<long long>(seconds / 60.0f);
    const auto rest = static_cast<long long>(std::fmod(seconds, 60.0f));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld : %02lld", minutes, rest);
    return text;
}

void Timer::Show(float seconds) {
    tempTime = seconds;
    if (eng::Text* label = timerLabel.get()) {
        label->text = FormatClock(seconds);
    }
}
