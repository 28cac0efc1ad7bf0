#include "game/race/RaceHudBuilder.h"

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/race/GameOverMenuManager.h"
#include "game/race/HudMenuManager.h"
#include "game/race/IndicatorController.h"
#include "game/race/PauseMenuManager.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/ReadyToGO.h"
#include "game/race/ReviveMenuManager.h"
#include "game/race/SceneParts.h"
#include "game/race/Timer.h"
#include "game/rider/MobileButtons.h"
#include "game/rider/controlHub.h"
#include "game/scenery/BlinkText.h"
#include "game/scenery/ScaleSample.h"
#include "packages/carcontrol/PressSource.h"
#include "packages/carcontrol/SteeringWheelControl.h"

#include <functional>
#include <string>

namespace RaceHudBuilder {
namespace {

using SceneParts::Make;

eng::GameObject& Panel(eng::World& world, const std::string& name, eng::GameObject& parent,
                       bool active) {
    eng::GameObject& panel = Make(world, name, &parent, glm::vec3(0.0f), active);
    panel.add_component<eng::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    return panel;
}

eng::Text& Label(eng::World& world, const std::string& name, eng::GameObject& parent,
                 const std::string& text) {
    auto& label = Make(world, name, &parent).add_component<eng::Text>();
    label.text = text;
    return label;
}

template <class T>
eng::GameObject& ButtonFor(eng::World& world, const std::string& name, eng::GameObject& parent,
                           T& owner, void (T::*handler)()) {
    eng::GameObject& object = Make(world, name, &parent);
    object.add_component<eng::Image>();
    Label(world, "Label", object, name);
    eng::Handle<T> target(&owner);
    object.add_component<eng::Button>().on_click.add_listener(owner, [target, handler] {
        if (T* component = target.get()) {
            (component->*handler)();
        }
    });
    return object;
}

void BuildResults(eng::World& world, eng::GameObject& canvas, HudMenuManager& hud) {
    eng::GameObject& panel = Make(world, "GameOverPanel", &canvas, glm::vec3(0.0f), false);
    auto& results = panel.add_component<GameOverMenuManager>();
    eng::GameObject& menu = Panel(world, "GameOverMenu", panel, false);
    menu.add_component<ScaleSample>(); // grows into view
    results.GameOverMenu = menu;
    results.ViewAdvertisment = Panel(world, "ViewAdvertisment", panel, false);
    results.WinUI = Make(world, "WinUI", &menu, glm::vec3(0.0f), false);
    Label(world, "Title", *results.WinUI, "LEVEL COMPLETE");
    results.FailUI = Make(world, "FailUI", &menu, glm::vec3(0.0f), false);
    Label(world, "Title", *results.FailUI, "LEVEL FAILED");
    results.goldReward = Label(world, "GoldReward", menu, "0");
    results.freeMode = Label(world, "FreeModeGold", menu, "0");
    for (int i = 0; i < 3; ++i) {
        auto& star = Make(world, "Star" + std::to_string(i + 1), &menu).add_component<eng::Image>();
        star.sprite = "star_empty";
        results.starsList.push_back(star);
    }
    results.starsSpriteList = {"star_full", "star_empty"};
    ButtonFor(world, "Retry", menu, results, &GameOverMenuManager::Retry);
    ButtonFor(world, "Menu", menu, results, &GameOverMenuManager::Continue);
    ButtonFor(world, "NextLevel", menu, results, &GameOverMenuManager::NextLevel);
    results.skipButton =
        ButtonFor(world, "SkipLevel", menu, results, &GameOverMenuManager::skipButtonClick);
    eng::GameObject& skip = Panel(world, "SkipUI", menu, false);
    Label(world, "Question", skip, "Skip this level for 4000 gold?");
    ButtonFor(world, "Yes", skip, results, &GameOverMenuManager::skipLevelYesClick);
    ButtonFor(world, "No", skip, results, &GameOverMenuManager::skipLevelNoClick);
    results.SkipUI = skip;
    hud.gameOverMenu = panel;
}

void BuildRevive(eng::World& world, eng::GameObject& canvas, HudMenuManager& hud) {
    eng::GameObject& panel = Panel(world, "RevivePanel", canvas, false);
    auto& revive = panel.add_component<ReviveMenuManager>();
    Label(world, "Question", panel, "Watch a video to ride on?");
    ButtonFor(world, "Yes", panel, revive, &ReviveMenuManager::YesRevive);
    ButtonFor(world, "No", panel, revive, &ReviveMenuManager::NoRevive);
    hud.reviveMenu = panel;
}

eng::GameObject& BuildPause(eng::World& world, eng::GameObject& canvas) {
    eng::GameObject& panel = Panel(world, "PausePanel", canvas, false);
    auto& pause = panel.add_component<PauseMenuManager>();
    Label(world, "Title", panel, "PAUSED");
    ButtonFor(world, "Resume", panel, pause, &PauseMenuManager::Resume);
    ButtonFor(world, "Menu", panel, pause, &PauseMenuManager::Continue);
    ButtonFor(world, "Retry", panel, pause, &PauseMenuManager::Retry);
    return panel;
}

void BuildCountdown(eng::World& world, eng::GameObject& canvas, const char* story,
                    MobileButtons& buttons) {
    eng::GameObject& holder = Make(world, "ReadyToGO", &canvas);
    auto& ready = holder.add_component<ReadyToGO>();
    for (const char* text : {"3", "2", "1", "GO!"}) {
        ready.TextArray.push_back(
            Label(world, std::string("Count") + text, holder, text).game_object());
    }
    ready.blackImage = Panel(world, "BlackImage", canvas, false);
    eng::GameObject& mission = Panel(world, "MissionInfo", canvas, false);
    mission.add_component<ScaleSample>();
    Label(world, "Story", mission, story);
    eng::GameObject& start = ButtonFor(world, "Start", mission, ready, &ReadyToGO::StartGame);
    // The start label blinks while the race waits for the rider.
    if (eng::Text* label = start.get_component_in_children<eng::Text>(true)) {
        label->game_object().add_component<BlinkText>().flashingText = *label;
    }
    ready.MissionInfo = mission;
    ready.rcMobileButton = buttons;
}

MobileButtons& BuildButtons(eng::World& world, eng::GameObject& canvas, controlHub& hub) {
    eng::GameObject& holder = Make(world, "MobileButtons", &canvas);
    auto& buttons = holder.add_component<MobileButtons>();
    buttons.outsideControls = hub;
    auto control = [&](const char* name) -> eng::Handle<eng::GameObject> {
        eng::GameObject& object = Make(world, name, &holder);
        object.add_component<eng::Image>();
        object.add_component<eng::Button>();
        object.add_component<pkg::PressSource>(); // keys and tests hold it
        return object;
    };
    buttons.gasButton = control("Gas");
    buttons.brakeButton = control("Brake");
    buttons.leftButton = control("Left");
    buttons.rightButton = control("Right");
    buttons.steeringWheel = control("SteeringWheel");
    buttons.steeringWheel->add_component<pkg::SteeringWheelControl>();
    buttons.handbrakeButton = control("Handbrake");
    buttons.boostButton = control("Boost");
    buttons.gearButton = control("Gear");
    return buttons;
}

} // namespace

Built Build(eng::World& world, const char* story, PlayerSpawner& spawner) {
    Built built;
    eng::GameObject& canvas = Make(world, "RaceCanvas", nullptr, glm::vec3(0.0f), false);
    built.canvas = &canvas;
    eng::GameObject& scenario = Make(world, "gameScenario", &canvas);
    controlHub& hub = scenario.add_component<controlHub>();

    auto& hud = canvas.add_component<HudMenuManager>();
    auto& bar = Make(world, "HealthBar", &canvas).add_component<eng::Image>();
    bar.color = {0.2f, 0.85f, 0.3f, 1.0f};
    hud.PlayerHealth = bar;
    hud.loading = Panel(world, "Loading", canvas, false);
    Label(world, "Text", *hud.loading, "Loading...");
    hud.BlackCurtain = Panel(world, "BlackCurtain", canvas, false);
    BuildResults(world, canvas, hud);
    BuildRevive(world, canvas, hud);
    built.pausePanel = &BuildPause(world, canvas);

    Make(world, "Timer", &canvas).add_component<Timer>().timerLabel =
        Label(world, "Clock", canvas, "00 : 00");
    Make(world, "OpponentsIndicator", &canvas).add_component<IndicatorController>();

    built.buttons = &BuildButtons(world, canvas, hub);
    BuildCountdown(world, canvas, story, *built.buttons);
    ButtonFor(world, "PauseButton", canvas, spawner, &PlayerSpawner::PauseGame);
    eng::GameObject& reset =
        ButtonFor(world, "ResetButton", canvas, spawner, &PlayerSpawner::ResetCar);
    reset.add_component<eng::Animator>().set_enabled(false);
    built.resetButton = &reset;
    // The rider's view and back (the bicycle package's camera switch).
    if (pkg::CameraSwitcher* cameras = spawner.camSwitch.get()) {
        ButtonFor(world, "CameraButton", canvas, *cameras, &pkg::CameraSwitcher::SwitchCamera);
    }
    return built;
}

} // namespace RaceHudBuilder
