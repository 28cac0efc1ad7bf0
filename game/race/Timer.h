#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

class Level;

// The race clock. It counts physics steps while the race is live and not over, shows the
// time left (a timed mission in level mode) or the time elapsed, ends timed and survival
// missions when the allowance runs out, and rates the race time with one to three stars.
class Timer : public eng::Component {
public:
    static eng::Handle<Timer> Instance;

    // The clock on the race screen.
    eng::Handle<eng::Text> timerLabel;

    void awake() override;
    void start() override;
    void fixed_update() override;

    // The race time starts again from zero (after a revive).
    void resetTime();
    // 3 stars with at least 30 % of the allowance left, 2 with at least 15 %, else 1.
    int getStars() const;

    // Seconds raced so far (since the start or the last revive).
    float ElapsedTime() const { return static_cast<float>(time); }
    // "MM : SS", minutes not limited to two digits: 125 s is "02 : 05".
    static std::string FormatClock(float seconds);

private:
    // The live level's allowance and mission kind; the level numbered CurrentLevelNumber,
    // also in free mode.
    const Level* Allowance() const;
    void Show(float seconds);

    // Kept in double so thousands of 0.02 s steps add up to the time the player saw.
    double time = 0.0;
    float tempTime = 0.0f;
};
