/*
 * Plays through the menus and races with simulated button presses and key changes, one step per
 * call of play(). The active scene picks the handler: a menu step taps at most one button, while a
 * race step answers panels first and rides only when none of them is shown and the race is
 * running. When riding, target() supplies a point, the driver chooses the controls for it and
 * hold() turns them into key changes. The level counter advances only after the next-level button
 * was tapped, and a run that cannot go on ends through stop().
 */
#include "app/Autopilot.h"

#include "engine/core/World.h"
#include "engine/platform/InputReporter.h"
#include "engine/ui/Button.h"
#include "game/menus/LevelUIController.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/UIScene.h"
#include "game/progress/MConstants.h"
#include "game/race/CheckPoint.h"
#include "game/race/CheckPointController.h"
#include "game/race/Level.h"
#include "game/race/LevelsManager.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceSceneBuilder.h"
#include "game/rider/MobileButtons.h"
#include "packages/bicycle/BicycleController.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <limits>
#include <string_view>

namespace {

// The page buttons of the way into a race, by the menu page they are on.
constexpr const char* MainPagePlay = "Canvas/Pages/MainMenu/Play";
constexpr const char* LevelModeButton = "Canvas/Pages/ModeSelection/LevelMode";
constexpr const char* LevelPage = "Canvas/Pages/EnvironmentSelection/Levels/Level_";
constexpr const char* GarageRide = "Canvas/Pages/VehicleMenu/Garage/Side/Play";

// Within this flat distance a route's waypoint counts as reached.
constexpr float WaypointRadius = 4.0f;
// Slower than this for `StuckSeconds` while pedalling, or this far below the roof: reset.
constexpr float StuckKmh = 2.0f;
constexpr double StuckSeconds = 3.0;
constexpr float FallenDepth = -3.0f;

// Null covers both a path that finds nothing and an object without a button. tap() accepts null,
// so most callers pass the result straight on.
eng::Button* ButtonAt(const eng::World& world, const std::string& path) {
    eng::GameObject* object = eng::InputReporter::find_path(world, path);
    return object ? object->get_component<eng::Button>() : nullptr;
}

// The button named `name` somewhere below the shown object `panel`.
eng::Button* ButtonIn(const eng::World& world, PanelLookup& panels, std::string_view panel,
                      std::string_view name) {
    // The result of find() below is dereferenced without a null check, so this test has to come
    // first.
    if (!panels.shown(world, panel)) {
        return nullptr;
    }
    for (eng::Button* button :
         panels.find(world, panel)->get_components_in_children<eng::Button>()) {
        if (button->game_object().name == name) {
            return button;
        }
    }
    return nullptr;
}

// A level tile showing its lock (or the video badge of a level a video would open).
bool Locked(const eng::Button& tile) {
    // A tile without the controller, or with neither image set, counts as open.
    const auto* level = tile.game_object().get_component<LevelUIController>();
    const eng::GameObject* lock = level ? level->lockImage.get() : nullptr;
    const eng::GameObject* badge = level ? level->freeLockedImage.get() : nullptr;
    return (lock && lock->active_in_hierarchy()) || (badge && badge->active_in_hierarchy());
}

// Height is left out, so a waypoint on a higher or lower roof can still be reached: (0, 5, 0) and
// (3, 0, 4) are 5 apart.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

} // namespace

std::string Autopilot::LockedProblem(int level) {
    return "level " + std::to_string(level) + " is locked: win the levels before it first";
}

std::string Autopilot::RefusedProblem(int level) {
    return "level " + std::to_string(level) +
           " cannot be played: its level file is missing or was refused (rooftop-bmx levels "
           "check says why)";
}

// The range includes both ends: first level 3 with 2 levels gives a last level of 3 + 2 - 1 = 4.
Autopilot::Autopilot(int first_level, int levels)
    : level_(first_level), last_level_(first_level + levels - 1) {}

// Sends no key changes itself; the next play() call sees done_ and lets go of whatever is still
// held.
void Autopilot::stop(std::string problem) {
    done_ = true;
    problem_ = std::move(problem);
}

// False means nothing was sent, so the caller simply tries again on a later frame. Callers that
// change their own state on a tap must do so only on true.
bool Autopilot::tap(eng::InputReporter& reporter, eng::Button* button) {
    if (button == nullptr || !button->can_click() || now_ < next_tap_) {
        return false;
    }
    reporter.press(*button);
    reporter.release();
    // A tap at 10.0 s blocks the next one until 10.35 s, whichever button it is for.
    next_tap_ = now_ + tap_pause;
    return true;
}

// Reports only differences from held_: going from gas and left to gas alone sends just the release
// of A. Empty controls release everything. held_ must change only together with a reported key, or
// a key would stay down unnoticed.
void Autopilot::hold(eng::InputReporter& reporter, AutopilotDriver::Controls c) {
    auto change = [&reporter](eng::Key key, bool& held, bool wanted) {
        if (held != wanted) {
            reporter.key(key, wanted);
            held = wanted;
        }
    };
    change(eng::Key::W, held_.gas, c.gas);
    change(eng::Key::S, held_.brake, c.brake);
    change(eng::Key::A, held_.left, c.left);
    change(eng::Key::D, held_.right, c.right);
}

void Autopilot::play(eng::World& world, eng::InputReporter& reporter) {
    // Read before any branch, because the tap pause, the results pause and the stuck timer all
    // measure against this one value.
    now_ = world.time().real_time_since_startup();
    if (done_) {
        hold(reporter, {});
        return;
    }
    // In a scene that is neither of the two, nothing is sent and the held keys stay as they are.
    const std::string& scene = world.scenes().active_name();
    if (scene == UIScene::Name) {
        hold(reporter, {});
        on_menu(world, reporter);
    } else if (scene == RaceSceneBuilder::SceneName) {
        on_race(world, reporter);
    }
}

void Autopilot::on_menu(eng::World& world, eng::InputReporter& reporter) {
    MainMenuManager* menu = MainMenuManager::Instance.get();
    // The whole menu step waits after a tap, lock checks included, so a page is not judged until
    // the pause has passed.
    if (menu == nullptr || now_ < next_tap_) {
        return;
    }
    // A visible popup is dealt with before the page, and each path through this block returns, so
    // the page beneath is not tapped.
    if (menu->isSubMenuVisible) {
        const auto popup = static_cast<std::size_t>(menu->currentSubMenu);
        if (menu->currentSubMenu == SubMenuNames::LOADING) {
            return; // the race is on its way
        }
        if (menu->currentSubMenu == SubMenuNames::LEVEL_UNLOCK_POPUP) {
            stop(LockedProblem(level_));
            return;
        }
        // Any other popup: take what it gives, or close it.
        eng::GameObject* shown = menu->subMenusList.at(popup).get();
        // A null entry gives an empty list: nothing is tapped and the next frame looks again.
        for (eng::Button* button : shown ? shown->get_components_in_children<eng::Button>()
                                         : std::vector<eng::Button*>{}) {
            const std::string& name = button->game_object().name;
            // A matching button that cannot be clicked does not end the search; the loop moves on
            // to the next one.
            if ((name == "Collect" || name == "Close" || name == "Cancel") &&
                tap(reporter, button)) {
                return;
            }
        }
        return;
    }
    switch (menu->currentMenuName) {
    case MenuNames::MAIN_MENU:
        tap(reporter, ButtonAt(world, MainPagePlay));
        break;
    case MenuNames::MODE_SELCT_MENU:
        tap(reporter, ButtonAt(world, LevelModeButton));
        break;
    case MenuNames::ENVIORNMENT_SELECTION: {
        eng::Button* level = ButtonAt(world, LevelPage + std::to_string(level_));
        if (level == nullptr) {
            stop("the level page has no level " + std::to_string(level_));
            return;
        }
        // Tested before the tap, so a locked level ends the run with a message and its tile is
        // left alone.
        if (Locked(*level)) {
            stop(LockedProblem(level_));
            return;
        }
        tap(reporter, level);
        break;
    }
    case MenuNames::VEHICLE_MENU:
        tap(reporter, ButtonAt(world, GarageRide));
        break;
    }
}

// The order of the panel tests is their priority: the first one shown takes the frame and returns,
// so results win over revive, pause and mission.
void Autopilot::on_race(eng::World& world, eng::InputReporter& reporter) {
    // A race scene without its level (the scene found no good file for it and heads back
    // to the menu) is a level that cannot be played, not a ride still to come.
    if (const LevelsManager* levels = LevelsManager::instance.get();
        levels == nullptr || levels->NumberedLevel(MConstants::CurrentLevelNumber) == nullptr) {
        hold(reporter, {});
        stop(RefusedProblem(MConstants::CurrentLevelNumber));
        return;
    }
    if (panels_.shown(world, "GameOverPanel")) {
        hold(reporter, {});
        // Only the first frame with the panel sets the time; results first seen at 100.0 s are
        // left until 103.5 s.
        if (results_at_ < 0.0) {
            results_at_ = now_;
        }
        if (now_ - results_at_ < results_pause) {
            return;
        }
        // A lost race ends the run too, since going on needs a win.
        if (!MConstants::isPlayerWin || level_ >= last_level_) {
            done_ = true;
            return;
        }
        // Everything here waits for a tap that went through; otherwise the level would be counted
        // again on each frame. The timer is cleared so the next race gets its own full pause, and
        // the route because it belongs to the finished level.
        if (tap(reporter, ButtonIn(world, panels_, "GameOverPanel", "NextLevel"))) {
            ++level_;
            results_at_ = -1.0;
            route_ = {};
        }
        return;
    }
    if (panels_.shown(world, "RevivePanel")) {
        hold(reporter, {});
        tap(reporter, ButtonIn(world, panels_, "RevivePanel", "No")); // no video: take the result
        return;
    }
    if (panels_.shown(world, "PausePanel")) {
        hold(reporter, {});
        tap(reporter, ButtonIn(world, panels_, "PausePanel", "Resume"));
        return;
    }
    if (panels_.shown(world, "MissionInfo")) {
        tap(reporter, ButtonIn(world, panels_, "MissionInfo", "Start"));
        return;
    }
    if (MConstants::isGameStarted && !MConstants::isGameOver) {
        ride(world, reporter);
    } else {
        hold(reporter, {});
    }
}

void Autopilot::ride(eng::World& world, eng::InputReporter& reporter) {
    // The reset key goes down in one call and up in the next. Releasing it comes before the early
    // returns below, so a missing bicycle cannot leave it pressed.
    if (reset_down_) {
        reporter.key(eng::Key::R, false);
        reset_down_ = false;
    }
    const PlayerSpawner* spawner = PlayerSpawner::instance.get();
    const eng::Transform* bicycle = spawner ? spawner->player() : nullptr;
    if (bicycle == nullptr) {
        return;
    }
    AutopilotDriver::Bicycle state;
    state.position = bicycle->position();
    state.forward = bicycle->forward();
    state.speed_kmh = pkg::BicycleController::bikeSpeed;
    if (buttons_.get() == nullptr) {
        buttons_ = world.find_component<MobileButtons>(); // once a race
    }
    if (const MobileButtons* buttons = buttons_.get()) {
        state.steer = buttons->rightInput - buttons->leftInput;
    }

    // Stuck against something, or off the roof: the reset key, as a player would.
    slow_since_ = state.speed_kmh >= StuckKmh ? -1.0 : (slow_since_ < 0.0 ? now_ : slow_since_);
    // With slow_since_ at 20.0 s, the reset comes on the first frame after 23.0 s; one frame at 2
    // km/h or more sets it back to -1 and the count starts over. A fall does not wait.
    if (state.position.y < FallenDepth ||
        (slow_since_ >= 0.0 && now_ - slow_since_ > StuckSeconds)) {
        hold(reporter, {});
        reporter.key(eng::Key::R, true);
        reset_down_ = true;
        // Gives the bicycle a fresh three seconds to get moving before slowness can trigger
        // another reset.
        slow_since_ = -1.0;
        route_ = {}; // a lap race picks its waypoint again from where the reset put it
        return;
    }

    glm::vec3 to{0.0f};
    std::optional<glm::vec3> after;
    if (!target(world, state.position, to, after)) {
        hold(reporter, {});
        return;
    }
    hold(reporter, driver_.Drive(state, to, after));
}

// The guide's checkpoint has priority and the route is used only without one. On false, `to` and
// `after` are not set and the caller lets go of the keys.
bool Autopilot::target(eng::World& world, glm::vec3 at, glm::vec3& to,
                       std::optional<glm::vec3>& after) {
    const CheckPointController* registry = CheckPointController::instance.get();
    const eng::GameObject* guide = registry ? registry->targetCheckPoint.get() : nullptr;
    if (guide == nullptr) {
        const LevelsManager* levels = LevelsManager::instance.get();
        const Level* level =
            levels ? levels->NumberedLevel(MConstants::CurrentLevelNumber) : nullptr;
        return level != nullptr && route_target(*level, at, to, after);
    }
    to = guide->transform().position();
    // after_checkpoint() searches the world's checkpoints, so it runs only when the guide has
    // changed.
    if (aimed_.get() != guide) {
        aimed_ = eng::Handle<eng::GameObject>(*guide);
        after_aimed_ = after_checkpoint(world, *guide);
    }
    after = after_aimed_;
    return true;
}

// The point after the checkpoint whose target is `guide`: the next checkpoint's target
// (none after the finish).
std::optional<glm::vec3> Autopilot::after_checkpoint(const eng::World& world,
                                                     const eng::GameObject& guide) {
    for (const CheckPoint* point : world.find_components<CheckPoint>(true)) {
        // The guide is a checkpoint's target object, not the checkpoint itself, so the match is
        // made on the target.
        if (point->target.get() != &guide) {
            continue;
        }
        const eng::GameObject* next = point->nextPoint.get();
        const CheckPoint* following = next ? next->get_component<CheckPoint>() : nullptr;
        if (following != nullptr && !point->isFinishPoint && following->target.get()) {
            return following->target.get()->transform().position();
        }
        break;
    }
    return std::nullopt;
}

// Picks a route and a starting waypoint whenever route_ is empty, so clearing route_ is how other
// methods ask for a new choice.
bool Autopilot::route_target(const Level& level, glm::vec3 at, glm::vec3& to,
                             std::optional<glm::vec3>& after) {
    eng::GameObject* route = route_.get();
    if (route == nullptr) {
        const eng::Transform& root = level.transform();
        for (std::size_t i = 0; i < root.child_count() && route == nullptr; ++i) {
            eng::GameObject& child = root.child(i).game_object();
            // Needing two children keeps the remainders below from dividing by zero and gives
            // `after` a different waypoint from `to`.
            if (child.name.rfind("Route ", 0) == 0 && child.transform().child_count() >= 2) {
                route = &child;
            }
        }
        if (route == nullptr) {
            return false;
        }
        route_ = route;
        // Start from the nearest waypoint, or the one after it when already there.
        const eng::Transform& points = route->transform();
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < points.child_count(); ++i) {
            const float d = FlatDistance(points.child(i).position(), at);
            if (d < best) {
                best = d;
                waypoint_ = i;
            }
        }
        if (best < WaypointRadius) {
            waypoint_ = (waypoint_ + 1) % points.child_count();
        }
    }
    const eng::Transform& points = route->transform();
    const std::size_t n = points.child_count();
    // Moves on at most one waypoint here per call, and wraps so the laps go on.
    if (FlatDistance(points.child(waypoint_ % n).position(), at) < WaypointRadius) {
        waypoint_ = (waypoint_ + 1) % n;
    }
    // With 5 waypoints and waypoint_ at 4, `to` is the last one and `after` is waypoint 0.
    to = points.child(waypoint_ % n).position();
    after = points.child((waypoint_ + 1) % n).position();
    return true;
}
