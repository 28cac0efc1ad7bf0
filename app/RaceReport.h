#pragma once
#include "app/PanelLookup.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace eng {
class GameObject;
class World;
} // namespace eng
class CheckPointController;

// Watches the races of a run and prints them, one line per checkpoint or lap and one
// line per race end with the outcome, the race time, the stars and what the results
// paid (the save record's gold, cash and experience before and after):
//
//   level 1: checkpoint 1 at 6.42 s
//   level 1: won in 29.17 s, 3 stars, +912 gold, +734 cash, +250 xp
//
// It reads the world only, so an autopilot run and the replay of its recording print
// the same lines.
class RaceReport {
public:
    explicit RaceReport(std::ostream& out) : out_(&out) {}

    // Call after every frame.
    void watch(eng::World& world);
    // Also hands each checkpoint, lap and result line (without the newline) to `listener`,
    // as it is printed: a recording keeps them, a replay checks them.
    void on_line(std::function<void(const std::string&)> listener) {
        listener_ = std::move(listener);
    }
    // The run's last line when it had a race: the totals.
    void finish();

    int races() const { return races_; }
    int wins() const { return wins_; }
    // The exit code of a run whose races these were: 0 when every race was won (or
    // there was none), 3 when one was lost.
    static constexpr int lost_exit_code = 3;
    int exit_code() const { return races_ == wins_ ? 0 : lost_exit_code; }

private:
    struct Purse {
        std::int64_t gold = 0, cash = 0, xp = 0;
    };
    static Purse Read();
    // "29.17 s, 3 stars, +912 gold, +734 cash, +250 xp": the end of a result or totals line.
    static std::string Tally(double seconds, int stars, const Purse& paid);
    void new_race();
    void print_result();
    void say(const std::string& line);

    std::ostream* out_;
    std::function<void(const std::string&)> listener_;
    eng::Handle<CheckPointController> race_; // the race being watched
    PanelLookup panels_;
    eng::Handle<eng::GameObject> target_; // the guide arrow's target
    int checkpoints_ = 0;
    int laps_ = 0;
    bool ended_ = false;
    Purse before_;
    int races_ = 0, wins_ = 0, stars_ = 0;
    double raced_ = 0.0;
    Purse paid_;
};
