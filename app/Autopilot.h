#pragma once
#include "app/AutopilotDriver.h"
#include "app/PanelLookup.h"

#include "engine/core/Handle.h"
#include "engine/input/Key.h"

#include <optional>
#include <string>

namespace eng {
class Button;
class GameObject;
class InputReporter;
class World;
} // namespace eng
class Level;

// Plays the game as a person would, through the interface only: on the menu it taps
// play, level mode, the level and the garage's ride button; in the race it confirms the
// mission panel, rides from checkpoint to checkpoint by holding the desktop's driving
// keys (which hold the touch buttons), presses the reset key when the bicycle is stuck or
// has fallen, and at the results goes on to the next level through the next-level button
// until it has played its levels. Every tap and key goes through the input reporter, so a
// recording of an autopilot run replays without it.
//
// A lap race has no checkpoint for the guide arrow to aim at; there it follows the
// level's route (the racing line the opponents drive), waypoint after waypoint.
class MobileButtons;

class Autopilot {
public:
    Autopilot(int first_level, int levels);

    // Looks at the world as the last frame left it and reports what the player does
    // before the next one.
    void play(eng::World& world, eng::InputReporter& reporter);

    // The last level's results have been shown (or the run cannot go on).
    bool done() const { return done_; }
    // Why the run stopped before its levels were played; empty when it did not.
    const std::string& problem() const { return problem_; }

    // What the run says when its level is locked, or has no level file the game accepted.
    static std::string LockedProblem(int level);
    static std::string RefusedProblem(int level);

    // Seconds between two taps: a person reads the screen first.
    static constexpr double tap_pause = 0.35;
    // The results are left on screen this long (the stars' reveal) before moving on.
    static constexpr double results_pause = 3.5;

private:
    void on_menu(eng::World& world, eng::InputReporter& reporter);
    void on_race(eng::World& world, eng::InputReporter& reporter);
    void ride(eng::World& world, eng::InputReporter& reporter);
    void hold(eng::InputReporter& reporter, AutopilotDriver::Controls controls);
    bool tap(eng::InputReporter& reporter, eng::Button* button);
    void stop(std::string problem);
    // Where to ride to now, and the point after it when known.
    bool target(eng::World& world, glm::vec3 at, glm::vec3& to, std::optional<glm::vec3>& after);
    static std::optional<glm::vec3> after_checkpoint(const eng::World& world,
                                                     const eng::GameObject& guide);
    bool route_target(const Level& level, glm::vec3 at, glm::vec3& to,
                      std::optional<glm::vec3>& after);

    int level_;      // the level to play next
    int last_level_; // the last one to play
    bool done_ = false;
    std::string problem_;

    AutopilotDriver driver_;
    AutopilotDriver::Controls held_;
    double now_ = 0.0;       // real seconds since start, as the frames gave them
    double next_tap_ = 0.0;  // no tap before this
    double results_at_ = -1; // when this race's results showed; -1 before
    double slow_since_ = -1; // since when the bicycle has hardly moved; -1 while it rides
    bool reset_down_ = false;
    PanelLookup panels_;
    eng::Handle<MobileButtons> buttons_; // the race's driving buttons
    // The checkpoint aimed at and the point after it, looked up once per checkpoint.
    eng::Handle<eng::GameObject> aimed_;
    std::optional<glm::vec3> after_aimed_;
    // The lap race's route: which waypoint is next.
    eng::Handle<eng::GameObject> route_;
    std::size_t waypoint_ = 0;
};
