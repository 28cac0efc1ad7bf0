// The desktop's keys and window focus in a real race scene, headless.
#include "app/GameOptions.h"
#include "app/GameWorld.h"
#include "engine/core/World.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/InputReporter.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerOptionsController.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceSceneBuilder.h"
#include "game/race/ReadyToGO.h"
#include "game/rider/ControlBindingsController.h"
#include "game/rider/MobileButtons.h"
#include "game/rider/controlHub.h"
#include "packages/carcontrol/CarSettings.h"
#include "packages/carcontrol/PressSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Level 1's race, started, with a reporter to play the desktop's inputs into it.
struct Race {
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    std::unique_ptr<eng::InputReporter> input;
    explicit Race(const std::string& name) {
        const std::filesystem::path data =
            std::filesystem::path(RB_BINARY_DIR) / "race-controls-test" / name;
        std::filesystem::remove_all(data);
        GameOptions options;
        options.data_dir = data.string();
        options.host.noHost = true;
        add_game_services(*world, options, false);
        add_game_scenes(*world);
        start_progress(*world);
        MConstants::CurrentLevelNumber = 1;
        MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
        world->scenes().load(RaceSceneBuilder::SceneName);
        input = std::make_unique<eng::InputReporter>(*world);
        frames(2);
        if (auto* ready = world->find_component<ReadyToGO>(); ready && !MConstants::isGameStarted) {
            ready->StartGame();
        }
        frames(1);
    }
    ~Race() {
        input.reset();
        world.reset(); // the race's statics go with their scene
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->tick(1.0f / 60);
        }
    }
    bool held(const char* control) const {
        eng::GameObject* o = world->find(control);
        return o && o->get_component<pkg::PressSource>() &&
               o->get_component<pkg::PressSource>()->held;
    }
    glm::vec3 bicycle() const {
        const PlayerSpawner* s = PlayerSpawner::instance.get();
        return s && s->player() ? s->player()->position() : glm::vec3(0.0f);
    }
};

// Keys set on the controls page ride: pedal on I, and W, which still pedals second, while
// the key it pushed out (Up) no longer does; the camera key switches the view.
TEST(RaceControls, KeysChosenOnTheControlsPageRide) {
    Race race("chosen");
    ControlBindingsController* store = ControlBindingsController::Instance.get();
    ASSERT_NE(store, nullptr);
    store->bindings.Bind(ControlBindings::Action::Pedal, eng::Key::I);
    for (const auto& [key, pedals] : {std::pair{eng::Key::I, true}, std::pair{eng::Key::W, true},
                                      std::pair{eng::Key::Up, false}}) {
        race.input->key(key, true);
        race.frames(1);
        EXPECT_EQ(race.held("Gas"), pedals) << eng::key_name(key);
        race.input->key(key, false);
        race.frames(1);
    }
}

// Buttons chosen for an action ride through the engine's input as keys do. Out of the box
// the right trigger pedals; with the pedal on X the trigger no longer does and X rides the
// bicycle off, and with the reset on the left shoulder that button puts it back while Y
// (reset out of the box) does nothing.
TEST(RaceControls, AControllerButtonChosenForAnActionRides) {
    Race race("buttons");
    ControlBindingsController* store = ControlBindingsController::Instance.get();
    ASSERT_NE(store, nullptr);
    race.input->pads(1);
    const auto trigger = [&](float throttle) {
        race.input->axes(0.0f, throttle, 0.0f);
        race.frames(1);
        return race.held("Gas");
    };
    EXPECT_TRUE(trigger(1.0f));
    EXPECT_FALSE(trigger(0.0f));
    store->bindings.BindButton(ControlBindings::Action::Pedal, eng::PadButton::X);
    store->bindings.BindButton(ControlBindings::Action::Reset, eng::PadButton::LeftShoulder);
    EXPECT_FALSE(trigger(1.0f)) << "the trigger is no longer the pedal";
    trigger(0.0f);

    const glm::vec3 start = race.bicycle();
    race.input->button(eng::PadButton::X, true);
    race.frames(180);
    EXPECT_TRUE(race.held("Gas"));
    race.input->button(eng::PadButton::X, false);
    ASSERT_GT(glm::length(race.bicycle() - start), 4.0f);
    for (const auto& [button, resets] :
         {std::pair{eng::PadButton::Y, 0}, std::pair{eng::PadButton::LeftShoulder, 1}}) {
        race.input->button(button, true);
        race.frames(1);
        race.input->button(button, false);
        race.frames(1);
        EXPECT_EQ(PlayerSpawner::instance->resets(), resets) << eng::pad_button_name(button);
    }
    EXPECT_LT(glm::length(race.bicycle() - start), 1.5f);
}

// With the pedal on a tap, one tap of a pedal key pedals on after it is let go, and the
// next tap stops.
TEST(RaceControls, WithThePedalOnATapATapStartsAndTheNextStops) {
    Race race("tap");
    ASSERT_NE(PlayerOptionsController::Instance.get(), nullptr);
    PlayerOptionsController::Instance->options.pedal_toggle = true;
    for (const bool pedals : {true, false}) {
        race.input->key(eng::Key::W, true);
        race.frames(1);
        race.input->key(eng::Key::W, false);
        race.frames(30);
        EXPECT_EQ(race.held("Gas"), pedals);
    }
}

TEST(RaceControls, KeysHoldTheTouchControls) {
    Race race("keys");
    ASSERT_TRUE(PlayerSpawner::instance);
    race.input->key(eng::Key::W, true);
    race.input->key(eng::Key::Left, true);
    race.frames(1);
    EXPECT_TRUE(race.held("Gas"));
    EXPECT_TRUE(race.held("Left"));
    EXPECT_FALSE(race.held("Brake"));
    race.input->key(eng::Key::W, false);
    race.input->key(eng::Key::Left, false);
    race.input->axes(0.8f, 0.0f, 1.0f);
    race.frames(1);
    EXPECT_FALSE(race.held("Gas"));
    EXPECT_FALSE(race.held("Brake")) << "no controller connected: its axes read 0";
    race.input->pads(1);
    race.input->axes(0.8f, 0.0f, 1.0f); // stick right, brake trigger down
    race.frames(1);
    EXPECT_TRUE(race.held("Brake"));
    EXPECT_TRUE(race.held("Right"));
    EXPECT_FALSE(race.held("Left"));
}

// With tilt steering chosen the pads are hidden, so the keys and the stick tilt instead.
TEST(RaceControls, TiltSchemeSteersWithTheKeysAndTheStick) {
    pkg::CarSettings::useAccelerometerForSteering = true;
    Race race("tilt");
    ASSERT_TRUE(controlHub::Instance);
    race.input->key(eng::Key::D, true);
    race.frames(3);
    EXPECT_GT(controlHub::Instance->Horizontal, 0.5f);
    race.input->key(eng::Key::D, false);
    race.input->pads(1);
    race.input->axes(-0.6f, 0.0f, 0.0f);
    race.frames(3);
    EXPECT_LT(controlHub::Instance->Horizontal, -0.5f) << "the stick tilts left";
    race.input->axes(0.0f, 0.0f, 0.0f);
    race.frames(3);
    EXPECT_NEAR(controlHub::Instance->Horizontal, 0.0f, 1e-4f);
    pkg::CarSettings::useAccelerometerForSteering = false;
}

// With the wheel chosen, the race shows the wheel instead of the pads, and turning it with
// the finger steers; let go, the steering comes back to the middle.
TEST(RaceControls, WheelSchemeSteersByDraggingTheWheel) {
    pkg::CarSettings::useSteeringWheelForSteering = true;
    Race race("wheel");
    ASSERT_TRUE(controlHub::Instance);
    const auto* buttons = race.world->find_component<MobileButtons>();
    ASSERT_TRUE(buttons);
    eng::GameObject* wheel = buttons->steeringWheel.get();
    eng::GameObject* left = buttons->leftButton.get();
    ASSERT_TRUE(wheel && left);
    EXPECT_TRUE(wheel->active_in_hierarchy());
    EXPECT_FALSE(left->active_in_hierarchy()) << "the pads would lie over the wheel";
    race.input->press(*wheel->get_component<eng::Button>());
    race.input->drag({0.0f, 120.0f}); // took hold at the top
    race.frames(1);
    race.input->drag({120.0f, 0.0f}); // a quarter turn clockwise
    race.frames(2);
    EXPECT_NEAR(controlHub::Instance->Horizontal, 90.0f / 200.0f, 0.01f);
    race.input->release();
    race.frames(30);
    EXPECT_NEAR(controlHub::Instance->Horizontal, 0.0f, 1e-4f);
    // The steering keys turn the wheel the player sees, not the hidden pads.
    race.input->key(eng::Key::A, true);
    race.frames(30);
    EXPECT_FALSE(race.held("Left"));
    EXPECT_NEAR(controlHub::Instance->Horizontal, -1.0f, 1e-4f) << "full turn to the left";
    race.input->key(eng::Key::A, false);
    race.frames(40);
    EXPECT_NEAR(controlHub::Instance->Horizontal, 0.0f, 1e-4f);
    pkg::CarSettings::useSteeringWheelForSteering = false;
}

TEST(RaceControls, FocusLossOpensThePauseMenu) {
    Race race("focus");
    ASSERT_TRUE(PlayerSpawner::instance);
    ASSERT_TRUE(MConstants::isGameStarted);
    eng::GameObject* pause = PlayerSpawner::instance->PauseMenu.get();
    ASSERT_TRUE(pause);
    EXPECT_FALSE(pause->active_self());
    race.input->focus(false);
    race.frames(1);
    EXPECT_TRUE(pause->active_self());
}

// Escape (a controller's B, Back or Start) pauses a live race, and on the pause panel it is the
// panel's back: the race goes on at full speed.
TEST(RaceControls, EscapePausesAndResumes) {
    Race race("escape");
    ASSERT_TRUE(PlayerSpawner::instance);
    eng::GameObject* pause = PlayerSpawner::instance->PauseMenu.get();
    ASSERT_TRUE(pause);
    race.input->key(eng::Key::Escape, true);
    race.frames(1);
    race.input->key(eng::Key::Escape, false);
    race.frames(1);
    EXPECT_TRUE(pause->active_self());
    EXPECT_FLOAT_EQ(race.world->time().time_scale(), 0.001f);
    race.input->key(eng::Key::Escape, true);
    race.frames(1);
    race.input->key(eng::Key::Escape, false);
    race.frames(1);
    EXPECT_FALSE(pause->active_self());
    EXPECT_FLOAT_EQ(race.world->time().time_scale(), 1.0f);
}

// The arrows that ride never walk the race screen's own buttons (pause, reset, camera):
// not while riding, nor after the finish before the results open. A panel's buttons
// take the focus as soon as the panel opens.
TEST(RaceControls, RidingArrowsNeverFocusTheRaceScreensButtons) {
    Race race("focus-keys");
    auto* nav = race.world->system<eng::UiFocus>();
    ASSERT_TRUE(nav);
    auto walk = [&] {
        for (eng::Key key : {eng::Key::Up, eng::Key::Right, eng::Key::Down, eng::Key::Left}) {
            race.input->key(key, true);
            race.frames(2);
            race.input->key(key, false);
            race.frames(1);
        }
    };
    walk();
    EXPECT_EQ(nav->focused(), nullptr) << "while riding";
    MConstants::isGameOver = true; // the finish crossed, the results not yet open
    walk();
    EXPECT_EQ(nav->focused(), nullptr) << "after the finish";
    MConstants::isGameOver = false;
    PlayerSpawner::instance->PauseGame();
    race.frames(1);
    walk();
    ASSERT_NE(nav->focused(), nullptr) << "the pause panel's buttons";
    const eng::Transform* at = &nav->focused()->game_object().transform();
    while (at->parent() != nullptr && at->game_object().name != "PausePanel") {
        at = at->parent();
    }
    EXPECT_EQ(at->game_object().name, "PausePanel");
}

// R (and a controller's Y) puts the bicycle back at the last reset
// point while the race is live, and does nothing once it is paused.
TEST(RaceControls, ResetKeyPutsTheBicycleBack) {
    Race race("reset");
    ASSERT_TRUE(PlayerSpawner::instance);
    const glm::vec3 start = race.bicycle();
    race.input->key(eng::Key::W, true);
    race.frames(180);
    race.input->key(eng::Key::W, false);
    ASSERT_GT(glm::length(race.bicycle() - start), 4.0f);
    race.input->key(eng::Key::R, true);
    race.frames(1);
    EXPECT_LT(glm::length(race.bicycle() - start), 1.5f);
    EXPECT_EQ(PlayerSpawner::instance->resets(), 1);
    race.input->key(eng::Key::R, false);

    PlayerSpawner::instance->PauseGame();
    race.frames(1);
    race.input->key(eng::Key::R, true);
    race.frames(1);
    EXPECT_EQ(PlayerSpawner::instance->resets(), 1) << "no reset behind the pause menu";
}

// The same seed and the same inputs give the same ride, twice.
TEST(RaceControls, SameInputsRideTheSameWay) {
    glm::vec3 ends[2];
    for (glm::vec3& end : ends) {
        Race race("determinism");
        const glm::vec3 start = race.bicycle();
        race.input->key(eng::Key::W, true);
        race.frames(90);
        race.input->key(eng::Key::D, true);
        race.frames(30);
        race.input->key(eng::Key::D, false);
        race.frames(60);
        end = race.bicycle();
        EXPECT_GT(glm::length(end - start), 1.0f) << "the gas key moved the bicycle";
    }
    EXPECT_EQ(ends[0], ends[1]);
}

} // namespace
