#include "game/race/RaceHudBuilder.h"

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/MConstants.h"
#include "game/race/GameOverMenuManager.h"
#include "game/race/HudMenuManager.h"
#include "game/race/HudWidgets.h"
#include "game/race/IndicatorController.h"
#include "game/race/LapReadout.h"
#include "game/race/PauseMenuManager.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/ReadyToGO.h"
#include "game/race/ReviveMenuManager.h"
#include "game/race/SpeedReadout.h"
#include "game/race/StuntReadout.h"
#include "game/race/Timer.h"
#include "game/rider/MobileButtons.h"
#include "game/rider/controlHub.h"
#include "game/scenery/BlinkText.h"
#include "game/scenery/CurtainFade.h"
#include "game/scenery/ScaleSample.h"
#include "packages/carcontrol/PressSource.h"
#include "packages/carcontrol/SteeringWheelControl.h"

#include <string>

// The race screen is laid out for 1280 x 720 reference pixels: the health bar top left,
// the clock top centre, the pause, reset and camera buttons top right, the steering
// buttons under the left thumb and the pedals under the right one. Panels open as centred
// windows over a dimmed screen, and the loading overlay covers everything.
namespace RaceHudBuilder {
namespace {

using namespace HudWidgets;

const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kTitle{1.0f, 0.8f, 0.25f, 1.0f};
const glm::vec4 kLoadingColour{0.08f, 0.1f, 0.16f, 1.0f};

// A full-screen layer that dims the race below it and takes its taps.
eng::GameObject& Dimmed(eng::World& world, const std::string& name, eng::GameObject& parent,
                        bool active) {
    eng::GameObject& layer = Widget(world, parent, name, Fill(), active);
    layer.add_component<eng::Image>().color = kDim;
    return layer;
}

// A centred window with the popup picture.
eng::GameObject& Window(eng::World& world, const std::string& name, eng::GameObject& parent,
                        glm::vec2 size, bool active = true, glm::vec2 at = {0.5f, 0.5f}) {
    eng::GameObject& window = Widget(world, parent, name, Fitted(at, size), active);
    window.add_component<eng::Image>().sprite = "ui/popup";
    return window;
}

eng::Text& Title(eng::World& world, eng::GameObject& window, const std::string& text) {
    eng::Text& title = Label(world, window, "Title", Band(0.04f, 0.2f, 24.0f), text);
    title.color = kTitle;
    return title;
}

// A button with a picture and a "Label" child showing `caption` (none when empty), bound
// to `handler`.
template <class T>
eng::GameObject& ButtonFor(eng::World& world, const std::string& name, eng::GameObject& parent,
                           const Place& place, const std::string& caption, T& owner,
                           void (T::*handler)(), const std::string& sprite = "ui/button") {
    eng::GameObject& object = Widget(world, parent, name, place);
    object.add_component<eng::Image>().sprite = sprite;
    if (!caption.empty()) {
        Label(world, object, "Label", Fill(6.0f), caption);
    }
    eng::Handle<T> target(&owner);
    object.add_component<eng::Button>().on_click.add_listener(owner, [target, handler] {
        if (T* component = target.get()) {
            (component->*handler)();
        }
    });
    return object;
}

// A picture over a button, `inset` pixels in from its edges, in place of a caption.
void Icon(eng::World& world, eng::GameObject& button, const std::string& sprite, float inset) {
    Picture(world, button, "Icon", Fill(inset), sprite);
}

// A button that shows an icon instead of a caption, bound to `handler`.
template <class T>
eng::GameObject& IconButtonFor(eng::World& world, const std::string& name, eng::GameObject& parent,
                               const Place& place, const std::string& icon, T& owner,
                               void (T::*handler)()) {
    eng::GameObject& object =
        ButtonFor(world, name, parent, place, "", owner, handler, "ui/switch");
    Icon(world, object, icon, 12.0f);
    return object;
}

// A curtain over the whole screen that lets taps through to the widgets below.
eng::GameObject& Curtain(eng::World& world, const std::string& name, eng::GameObject& parent,
                         glm::vec4 colour, bool active) {
    eng::GameObject& layer = Widget(world, parent, name, Fill(), active);
    auto& image = layer.add_component<eng::Image>();
    image.color = colour;
    image.catches_taps = false;
    layer.add_component<CurtainFade>().curtain = image;
    return layer;
}

// The three buttons along the bottom of a window, left to right.
Place Bottom(int slot) {
    return At({0.22f + 0.28f * static_cast<float>(slot), 0.85f}, {190.0f, 68.0f});
}

void BuildHealthBar(eng::World& world, eng::GameObject& canvas, HudMenuManager& hud) {
    eng::Image& back = Picture(world, canvas, "HealthBarBack", Corner({0, 0}, {20, 24}, {320, 40}),
                               "ui/bar_background");
    eng::Image& bar = Picture(world, back.game_object(), "HealthBar", Fill(4.0f), "ui/bar");
    hud.PlayerHealth = bar;
    Label(world, back.game_object(), "Caption", Fill(6.0f), "HEALTH");
}

void BuildClock(eng::World& world, eng::GameObject& canvas) {
    eng::GameObject& plate = Widget(world, canvas, "Timer", Corner({0.5f, 0}, {0, 16}, {220, 56}));
    plate.add_component<eng::Image>().sprite = "ui/bar_background";
    eng::Text& clock = Label(world, plate, "Clock", Fill(4.0f), "00 : 00");
    plate.add_component<Timer>().timerLabel = clock;
    // The lap counter beside the clock (lap races only), the speed between the thumbs, left
    // of the bicycle: the chase camera has the rear wheel low in the middle of the screen.
    eng::GameObject& laps =
        Widget(world, canvas, "LapCounter", {{0.5f, 0.0f}, {0.5f, 0.0f}, {122, 16}, {282, 72}});
    laps.add_component<eng::Image>().sprite = "ui/bar_background";
    laps.add_component<LapReadout>().label =
        Label(world, laps, "Laps", Fill(6.0f), LapReadout::Format(0, 1));
    eng::GameObject& speed = Widget(world, canvas, "Speedometer",
                                    {{0.5f, 1.0f}, {0.5f, 1.0f}, {-288, -92}, {-110, -24}});
    speed.add_component<eng::Image>().sprite = "ui/bar_background";
    speed.add_component<SpeedReadout>().label =
        Label(world, speed, "Speed", Fill(6.0f), SpeedReadout::Format(0.0f));
    // The trick line above the speed, empty until a trick counts.
    eng::GameObject& trick =
        Widget(world, canvas, "StuntLine", {{0.5f, 1.0f}, {0.5f, 1.0f}, {-200, -150}, {200, -100}});
    eng::Text& line = Label(world, trick, "Trick", Fill(), "");
    line.color = kTitle;
    trick.add_component<StuntReadout>().label = line;
    // Under the clock; hidden in the mode without opponents.
    Widget(world, canvas, "OpponentsIndicator",
           {{0.5f, 0.0f}, {0.5f, 0.0f}, {-110, 76}, {110, 100}})
        .add_component<IndicatorController>();
}

void BuildResults(eng::World& world, eng::GameObject& canvas, HudMenuManager& hud) {
    eng::GameObject& panel = Widget(world, canvas, "GameOverPanel", Fill(), false);
    auto& results = panel.add_component<GameOverMenuManager>();
    Picture(world, panel, "Backdrop", Fill(), "", kDim);
    eng::GameObject& menu = Window(world, "GameOverMenu", panel, {760, 540}, false);
    menu.add_component<ScaleSample>(); // grows into view
    results.GameOverMenu = menu;
    eng::GameObject& advert = Window(world, "ViewAdvertisment", panel, {640, 300}, false);
    Label(world, advert, "Text", Band(0.3f, 0.7f, 32.0f), "Advertisement");
    results.ViewAdvertisment = advert;
    results.WinUI = Widget(world, menu, "WinUI", Band(0.04f, 0.18f, 24.0f), false);
    Label(world, *results.WinUI, "Title", Fill(), "LEVEL COMPLETE").color = kTitle;
    results.FailUI = Widget(world, menu, "FailUI", Band(0.04f, 0.18f, 24.0f), false);
    Label(world, *results.FailUI, "Title", Fill(), "LEVEL FAILED").color = {1.0f, 0.45f, 0.35f,
                                                                            1.0f};
    // The middle star stands a little higher and larger, as on a podium.
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 136.0f : 112.0f;
        const float y = i == 1 ? 0.35f : 0.38f;
        results.starsList.push_back(
            Picture(world, menu, "Star" + std::to_string(i + 1),
                    At({0.3f + 0.2f * static_cast<float>(i), y}, {size, size}), "ui/star_empty"));
    }
    results.starsSpriteList = {"ui/star_earned", "ui/star_empty"};
    // The gold paid: one label shows it in level mode, the other in the free ride.
    const bool free = MConstants::CurrentGameMode == MConstants::GAME_MODES::FREE;
    const glm::vec2 row{0.5f, 0.58f};
    Picture(world, menu, "GoldIcon", {row, row, {-84, -24}, {-36, 24}}, "ui/gold");
    const Place amount{row, row, {-24, -26}, {116, 26}};
    results.goldReward = Label(world, menu, "GoldReward", amount, "0");
    results.goldReward->game_object().set_active(!free);
    results.freeMode = Label(world, menu, "FreeModeGold", amount, "0");
    results.freeMode->game_object().set_active(free);
    // Where the skip would stand: it shows only after a loss, the times only after a win.
    eng::GameObject& times = Widget(world, menu, "Times", Band(0.67f, 0.75f, 24.0f), false);
    results.timesRow = times;
    results.raceTime = Label(world, times, "RaceTime", At({0.3f, 0.5f}, {300, 40}), "");
    results.bestTime = Label(world, times, "BestTime", At({0.7f, 0.5f}, {300, 40}), "");
    results.skipButton =
        ButtonFor(world, "SkipLevel", menu, At({0.5f, 0.71f}, {300, 52}), "Skip level: 4000 gold",
                  results, &GameOverMenuManager::skipButtonClick, "ui/switch");
    ButtonFor(world, "Menu", menu, Bottom(0), "MENU", results, &GameOverMenuManager::Continue);
    ButtonFor(world, "Retry", menu, Bottom(1), "RETRY", results, &GameOverMenuManager::Retry);
    ButtonFor(world, "NextLevel", menu, Bottom(2), "NEXT", results,
              &GameOverMenuManager::NextLevel);
    // The skip's question covers the results window while it is asked.
    eng::GameObject& skip = Widget(world, menu, "SkipUI", Fill(), false);
    skip.add_component<eng::Image>().sprite = "ui/popup";
    Label(world, skip, "Question", Band(0.25f, 0.55f, 40.0f), "Skip this level\nfor 4000 gold?");
    ButtonFor(world, "Yes", skip, At({0.3f, 0.8f}, {220, 72}), "YES", results,
              &GameOverMenuManager::skipLevelYesClick);
    ButtonFor(world, "No", skip, At({0.7f, 0.8f}, {220, 72}), "NO", results,
              &GameOverMenuManager::skipLevelNoClick);
    results.SkipUI = skip;
    hud.gameOverMenu = panel;
}

void BuildRevive(eng::World& world, eng::GameObject& canvas, HudMenuManager& hud) {
    eng::GameObject& panel = Dimmed(world, "RevivePanel", canvas, false);
    auto& revive = panel.add_component<ReviveMenuManager>();
    eng::GameObject& window = Window(world, "Window", panel, {640, 380});
    Title(world, window, "RIDE ON?");
    Picture(world, window, "VideoBadge", At({0.5f, 0.4f}, {64, 64}), "ui/video_badge");
    Label(world, window, "Question", Band(0.5f, 0.66f, 32.0f), "Watch a video to ride on");
    ButtonFor(world, "Yes", window, At({0.3f, 0.78f}, {220, 72}), "YES", revive,
              &ReviveMenuManager::YesRevive);
    ButtonFor(world, "No", window, At({0.7f, 0.78f}, {220, 72}), "NO", revive,
              &ReviveMenuManager::NoRevive);
    hud.reviveMenu = panel;
}

eng::GameObject& BuildPause(eng::World& world, eng::GameObject& canvas) {
    eng::GameObject& panel = Dimmed(world, "PausePanel", canvas, false);
    auto& pause = panel.add_component<PauseMenuManager>();
    eng::GameObject& window = Window(world, "Window", panel, {480, 440});
    Title(world, window, "PAUSED");
    ButtonFor(world, "Resume", window, At({0.5f, 0.36f}, {280, 72}), "RESUME", pause,
              &PauseMenuManager::Resume);
    ButtonFor(world, "Retry", window, At({0.5f, 0.58f}, {280, 72}), "RETRY", pause,
              &PauseMenuManager::Retry);
    ButtonFor(world, "Menu", window, At({0.5f, 0.8f}, {280, 72}), "MENU", pause,
              &PauseMenuManager::Continue);
    return panel;
}

void BuildCountdown(eng::World& world, eng::GameObject& canvas, const char* story,
                    MobileButtons& buttons) {
    eng::GameObject& holder = Widget(world, canvas, "ReadyToGO", Fill());
    auto& ready = holder.add_component<ReadyToGO>();
    // The race goes live in one step, so the count is never on show: its texts are built
    // hidden rather than all on top of each other over the mission panel.
    for (const char* text : {"3", "2", "1", "GO!"}) {
        eng::Text& count =
            Label(world, holder, std::string("Count") + text, At({0.5f, 0.35f}, {320, 160}), text);
        count.color = kTitle;
        count.game_object().set_active(false);
        ready.TextArray.push_back(count.game_object());
    }
    eng::GameObject& black = Widget(world, canvas, "BlackImage", Fill(), false);
    black.add_component<eng::Image>().color = {0.0f, 0.0f, 0.0f, 1.0f};
    ready.blackImage = black;
    // Low on the screen, so the story camera's view stays in sight above it.
    eng::GameObject& mission =
        Window(world, "MissionInfo", canvas, {760, 300}, false, {0.5f, 0.7f});
    mission.add_component<ScaleSample>();
    Title(world, mission, "MISSION");
    Label(world, mission, "Story", Band(0.24f, 0.62f, 32.0f), Wrapped(story, 42));
    eng::GameObject& start = ButtonFor(world, "Start", mission, At({0.5f, 0.8f}, {240, 72}),
                                       "START", ready, &ReadyToGO::StartGame);
    // The start label blinks while the race waits for the rider.
    if (eng::Text* label = start.get_component_in_children<eng::Text>(true)) {
        label->game_object().add_component<BlinkText>().flashingText = *label;
    }
    ready.MissionInfo = mission;
    ready.rcMobileButton = buttons;
}

MobileButtons& BuildButtons(eng::World& world, eng::GameObject& canvas, controlHub& hub) {
    eng::GameObject& holder = Widget(world, canvas, "MobileButtons", Fill());
    auto& buttons = holder.add_component<MobileButtons>();
    buttons.outsideControls = hub;
    auto control = [&](const char* name, const Place& place, const char* caption,
                       const char* sprite, glm::vec4 tint) -> eng::Handle<eng::GameObject> {
        eng::GameObject& object = Widget(world, holder, name, place);
        auto& image = object.add_component<eng::Image>();
        image.sprite = sprite;
        image.color = tint;
        if (*caption != '\0') {
            Label(world, object, "Label", Fill(8.0f), caption);
        }
        object.add_component<eng::Button>();
        object.add_component<pkg::PressSource>(); // keys and tests hold it
        return object;
    };
    const glm::vec2 pad{150.0f, 150.0f};
    const glm::vec4 glass{1.0f, 1.0f, 1.0f, 0.8f};
    // The wheel sits under the left thumb, where the steering pads are in the buttons
    // scheme; the driving buttons show one or the other as the settings choose.
    buttons.steeringWheel = control("SteeringWheel", Corner({0, 1}, {28, 28}, {300, 300}), "",
                                    "ui/steering_wheel", glm::vec4(1.0f));
    buttons.steeringWheel->add_component<pkg::SteeringWheelControl>();
    buttons.leftButton = control("Left", Corner({0, 1}, {28, 28}, pad), "", "ui/switch", glass);
    buttons.rightButton = control("Right", Corner({0, 1}, {198, 28}, pad), "", "ui/switch", glass);
    // The pedals say what they do: a small picture of a crank or a brake reads less
    // clearly at a glance than the word, and a braked wheel looks like the steering wheel.
    buttons.gasButton = control("Gas", Corner({1, 1}, {28, 28}, pad), "PEDAL", "ui/bar", glass);
    buttons.brakeButton = control("Brake", Corner({1, 1}, {198, 28}, pad), "BRAKE", "ui/button",
                                  {1.0f, 0.5f, 0.45f, 0.9f});
    Icon(world, *buttons.leftButton, "ui/icon_left", 30.0f);
    Icon(world, *buttons.rightButton, "ui/icon_right", 30.0f);
    // The car controls a bicycle has no use for; they stay hidden, above the pedals.
    buttons.handbrakeButton = control("Handbrake", Corner({1, 1}, {198, 198}, {150, 64}),
                                      "HANDBRAKE", "ui/switch", glass);
    buttons.boostButton =
        control("Boost", Corner({1, 1}, {28, 198}, {150, 64}), "BOOST", "ui/switch", glass);
    buttons.gearButton =
        control("Gear", Corner({1, 1}, {368, 28}, {100, 100}), "GEAR", "ui/switch", glass);
    return buttons;
}

// The pause, reset and camera buttons, right to left from the top right corner.
void BuildCornerButtons(eng::World& world, eng::GameObject& canvas, PlayerSpawner& spawner,
                        Built& built) {
    const glm::vec2 size{80.0f, 80.0f};
    IconButtonFor(world, "PauseButton", canvas, Corner({1, 0}, {16, 16}, size), "ui/icon_pause",
                  spawner, &PlayerSpawner::PauseGame);
    eng::GameObject& reset =
        IconButtonFor(world, "ResetButton", canvas, Corner({1, 0}, {112, 16}, size),
                      "ui/icon_reset", spawner, &PlayerSpawner::ResetCar);
    reset.add_component<eng::Animator>().set_enabled(false);
    built.resetButton = &reset;
    // The rider's view and back (the bicycle package's camera switch).
    if (pkg::CameraSwitcher* cameras = spawner.camSwitch.get()) {
        IconButtonFor(world, "CameraButton", canvas, Corner({1, 0}, {208, 16}, size),
                      "ui/icon_view", *cameras, &pkg::CameraSwitcher::SwitchCamera);
    }
}

} // namespace

Built Build(eng::World& world, const char* story, PlayerSpawner& spawner) {
    Built built;
    eng::GameObject& canvas = world.create("RaceCanvas");
    canvas.set_active(false);
    canvas.add_component<eng::UiRect>();
    built.canvas = &canvas;
    eng::GameObject& scenario = Widget(world, canvas, "gameScenario", Fill());
    controlHub& hub = scenario.add_component<controlHub>();

    // Built in drawing order: the race screen, then the panels over it, the curtain and
    // the loading overlay over everything.
    auto& hud = canvas.add_component<HudMenuManager>();
    BuildHealthBar(world, canvas, hud);
    BuildClock(world, canvas);
    built.buttons = &BuildButtons(world, canvas, hub);
    BuildCountdown(world, canvas, story, *built.buttons);
    BuildCornerButtons(world, canvas, spawner, built);
    BuildResults(world, canvas, hud);
    BuildRevive(world, canvas, hud);
    built.pausePanel = &BuildPause(world, canvas);
    // The track's curtain flashes black when a trigger shows it; the scene's own curtain
    // opens the race from the loading screen's colour.
    hud.BlackCurtain = Curtain(world, "BlackCurtain", canvas, {0.0f, 0.0f, 0.0f, 1.0f}, false);
    CurtainFade& opening =
        *Curtain(world, "SceneCurtain", canvas, kLoadingColour, true).get_component<CurtainFade>();
    opening.fadeIn = 0.0f;
    opening.hold = 0.05f;
    hud.loading = Widget(world, canvas, "Loading", Fill(), false);
    hud.loading->add_component<eng::Image>().color = kLoadingColour;
    Label(world, *hud.loading, "Text", At({0.5f, 0.5f}, {600, 80}), "Loading...");
    return built;
}

} // namespace RaceHudBuilder
