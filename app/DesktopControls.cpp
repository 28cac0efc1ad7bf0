#include "app/DesktopControls.h"

#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/WindowFocus.h"
#include "engine/ui/UiFocus.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerOptionsController.h"
#include "game/race/PauseMenuManager.h"
#include "game/race/PlayerSpawner.h"
#include "game/rider/ControlBindingsController.h"
#include "game/rider/MobileButtons.h"
#include "packages/bicycle/CameraSwitcher.h"
#include "packages/carcontrol/CarSettings.h"
#include "packages/carcontrol/PressSource.h"
#include "packages/carcontrol/SteeringWheelControl.h"

namespace {

void hold(const eng::Handle<eng::GameObject>& control, bool held) {
    if (eng::GameObject* object = control.get()) {
        if (auto* source = object->get_component<pkg::PressSource>()) {
            source->held = held;
        }
    }
}

bool WheelChosen() {
    return pkg::CarSettings::useSteeringWheelForSteering &&
           !pkg::CarSettings::useAccelerometerForSteering;
}

// A race the rider is riding: started, not over, not paused.
bool RaceLive(const PlayerSpawner& spawner) {
    const eng::GameObject* pause = spawner.PauseMenu.get();
    return MConstants::isGameStarted && !MConstants::isGameOver &&
           !(pause && pause->active_in_hierarchy());
}

} // namespace

bool DesktopControls::RacePanelOpen(const eng::World& world) {
    for (const char* panel : {"MissionInfo", "PausePanel", "RevivePanel", "GameOverPanel"}) {
        if (panels_.shown(world, panel)) {
            return true;
        }
    }
    return false;
}

// Looked up once a race, shown or hidden: a hidden pad still steers in the tilt scheme.
void DesktopControls::find_controls(const eng::World& world) {
    if (race_.get() == PlayerSpawner::instance.get() && race_.get()) {
        return;
    }
    race_ = PlayerSpawner::instance;
    const MobileButtons* buttons = world.find_component<MobileButtons>(true);
    gas_ = buttons ? buttons->gasButton : nullptr;
    brake_ = buttons ? buttons->brakeButton : nullptr;
    left_ = buttons ? buttons->leftButton : nullptr;
    right_ = buttons ? buttons->rightButton : nullptr;
    const eng::GameObject* wheel = buttons ? buttons->steeringWheel.get() : nullptr;
    wheel_ = wheel ? wheel->get_component<pkg::SteeringWheelControl>() : nullptr;
}

void DesktopControls::begin_frame(eng::World& world) {
    eng::Input* in = world.system<eng::Input>();
    const eng::Gamepad* pad = world.system<eng::Gamepad>();
    if (in && PlayerSpawner::instance) {
        using eng::Key;
        const float steer = pad ? pad->steer() : 0.0f;
        using Action = ControlBindings::Action;
        const ControlBindings& keys = ControlBindingsController::Current();
        // With the option, a tap of a pedal key starts pedalling and the next stops it; a
        // new race starts without.
        const bool toggled = PlayerOptionsController::Current().pedal_toggle;
        if (race_.get() != PlayerSpawner::instance.get() || !toggled) {
            pedalling_ = false;
        }
        if (toggled && keys.Pressed(*in, Action::Pedal)) {
            pedalling_ = !pedalling_;
        }
        const bool pedal = toggled ? pedalling_ : keys.Held(*in, Action::Pedal);
        // The triggers pedal and brake as the buttons bound to them (out of the box).
        hold(gas_, pedal);
        hold(brake_, keys.Held(*in, Action::Brake));
        const bool left = keys.Held(*in, Action::Left);
        const bool right = keys.Held(*in, Action::Right);
        find_controls(world);
        // In the wheel scheme the keys and the stick turn the wheel the player sees, not
        // the hidden pads.
        pkg::SteeringWheelControl* wheel = WheelChosen() ? wheel_.get() : nullptr;
        hold(left_, !wheel && (left || steer < -stick_threshold));
        hold(right_, !wheel && (right || steer > stick_threshold));
        if (wheel) {
            wheel->turnInput = left != right ? (right ? 1.0f : -1.0f) : steer;
        }
        // The tilt scheme hides the steering pads; a desktop has no tilt sensor, so the
        // sideways tilt is the stick, or a full tilt while a steering key is held.
        if (pkg::CarSettings::useAccelerometerForSteering) {
            const float tilt = right ? 1.0f : left ? -1.0f : steer;
            in->set_tilt({tilt, 0.0f, -1.0f});
        }
    }
    PlayerSpawner* spawner = PlayerSpawner::instance.get();
    const bool live = spawner != nullptr && RaceLive(*spawner);
    // In a race the arrows walk only a panel the player answers (mission, pause, revive,
    // results); the race screen's own buttons never take the focus, or the keys that ride
    // would land on Pause or Reset during the start or the finish.
    if (eng::UiFocus* nav = world.system<eng::UiFocus>()) {
        nav->enabled = spawner == nullptr || (!live && RacePanelOpen(world));
    }
    const ControlBindings& keys = ControlBindingsController::Current();
    const bool back =
        in && (in->back_pressed() || keys.Pressed(*in, ControlBindings::Action::Pause));
    if (!live) {
        // Escape on the pause panel is its back: the race goes on.
        eng::GameObject* pause = spawner ? spawner->PauseMenu.get() : nullptr;
        if (back && pause && pause->active_in_hierarchy()) {
            if (auto* menu = pause->get_component<PauseMenuManager>()) {
                menu->Resume();
            }
        }
        return;
    }
    // The reset and camera keys and buttons are the player's (R and C, Y and the right
    // shoulder out of the box); the back key (Escape, a controller's B or Back) pauses as
    // well as the pause binding, as the phone's back key does.
    if (in && keys.Pressed(*in, ControlBindings::Action::Reset)) {
        spawner->ResetCar();
    }
    if (pkg::CameraSwitcher* cameras = spawner->camSwitch.get();
        cameras && in && keys.Pressed(*in, ControlBindings::Action::Camera)) {
        cameras->SwitchCamera();
    }
    if (back) {
        spawner->PauseGame();
    }
    const eng::WindowFocus* focus = world.system<eng::WindowFocus>();
    if (focus && focus->lost_this_frame()) {
        spawner->PauseGame();
    }
}
