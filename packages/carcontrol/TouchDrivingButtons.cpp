/*
 * Turns held buttons, the steering wheel and device tilt into per-frame driving values. Each
 * button's stored value is also its ramp state: update passes it to ramp, which asks held and
 * returns the next value. The steering choice comes from CarSettings, read at start for which
 * controls to show but every frame for tilt.
 */
#include "packages/carcontrol/TouchDrivingButtons.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "packages/carcontrol/CarSettings.h"
#include "packages/carcontrol/PressSource.h"
#include "packages/carcontrol/SteeringWheelControl.h"

#include <algorithm>

namespace pkg {

namespace {

void show(const eng::Handle<eng::GameObject>& control, bool visible) {
    if (eng::GameObject* object = control.get()) {
        object->set_active(visible);
    }
}

} // namespace

void TouchDrivingButtons::ShowSteeringControls() {
    const bool tilt = CarSettings::useAccelerometerForSteering;
    // Tilt wins when both settings are on, so at most one steering scheme is visible.
    const bool wheel = !tilt && CarSettings::useSteeringWheelForSteering;
    const bool buttons = !tilt && !wheel;
    show(leftButton, buttons);
    show(rightButton, buttons);
    show(steeringWheel, wheel);
}

void TouchDrivingButtons::start() {
    ShowSteeringControls();
}

bool TouchDrivingButtons::held(const eng::GameObject& control) const {
    // A PressSource alone is enough, so a control works without a Button or a UiInput system.
    if (const auto* source = control.get_component<PressSource>(); source && source->held) {
        return true;
    }
    const auto* button = control.get_component<eng::Button>();
    const auto* ui = world().system<eng::UiInput>();
    return button && ui && ui->is_pressed(*button);
}

float TouchDrivingButtons::ramp(const eng::Handle<eng::GameObject>& control, float value,
                                float dt) const {
    const eng::GameObject* object = control.get();
    // An absent control drops to 0 at once instead of ramping down.
    if (!object) {
        return 0.0f;
    }
    if (held(*object)) {
        // At 4 per second, a 0.1 s frame adds 0.4: 0, 0.4, 0.8, then capped at 1.
        return std::min(1.0f, value + rampUpPerSecond * dt);
    }
    return std::max(0.0f, value - rampDownPerSecond * dt);
}

void TouchDrivingButtons::update() {
    const float dt = time().delta_time();
    gasInput = ramp(gasButton, gasInput, dt);
    brakeInput = ramp(brakeButton, brakeInput, dt);
    leftInput = ramp(leftButton, leftInput, dt);
    rightInput = ramp(rightButton, rightInput, dt);
    handbrakeInput = ramp(handbrakeButton, handbrakeInput, dt);
    boostInput = ramp(boostButton, boostInput, dt);
    gearInput = ramp(gearButton, gearInput, dt);
    if (const eng::GameObject* wheel = steeringWheel.get()) {
        if (const auto* control = wheel->get_component<SteeringWheelControl>()) {
            steeringWheelInput = control->value;
        }
    }
    tiltInput = 0.0f;
    if (CarSettings::useAccelerometerForSteering) {
        if (const auto* input = world().system<eng::Input>()) {
            tiltInput = input->tilt().x * tiltSensitivity;
        }
    }
    // Must stay last so the hook sees this frame's values.
    onControlsRead();
}

} // namespace pkg
