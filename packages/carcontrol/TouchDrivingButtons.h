#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace pkg {

// The on-screen driving controls. Each frame (`update`) it reads every assigned control
// into a 0..1 value that ramps: while the control is held the value rises by
// `rampUpPerSecond`, once released it falls by `rampDownPerSecond` (0 for a control that is
// not assigned). It reads the steering wheel's value and, when tilt steering is selected in
// CarSettings, the device's sideways tilt times `tiltSensitivity`. Then it calls
// `onControlsRead`, where a game turns the values into its own inputs.
//
// A control is held while its object's eng::Button is pressed (UiInput) or its
// PressSource says so.
class TouchDrivingButtons : public eng::Component {
public:
    // The controls' scene objects; each optional. Set in the scene.
    eng::Handle<eng::GameObject> gasButton;
    eng::Handle<eng::GameObject> brakeButton;
    eng::Handle<eng::GameObject> leftButton;
    eng::Handle<eng::GameObject> rightButton;
    eng::Handle<eng::GameObject> steeringWheel; // carries a SteeringWheelControl
    eng::Handle<eng::GameObject> handbrakeButton;
    eng::Handle<eng::GameObject> boostButton;
    eng::Handle<eng::GameObject> gearButton;

    // Value change per second of a held / released button. Defaults 4 and 6: full in
    // a quarter second, off in a sixth.
    float rampUpPerSecond = 4.0f;
    float rampDownPerSecond = 6.0f;
    // Tilt steering: sideways acceleration (in g) times this. Default 1.5.
    float tiltSensitivity = 1.5f;

    // This frame's values, 0..1 (the wheel -1..1, tilt unbounded).
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    float leftInput = 0.0f;
    float rightInput = 0.0f;
    float handbrakeInput = 0.0f;
    float boostInput = 0.0f;
    float gearInput = 0.0f;
    // The wheel's value; kept from the last frame when no wheel is assigned.
    float steeringWheelInput = 0.0f;
    // Tilt times sensitivity when tilt steering is selected, else 0.
    float tiltInput = 0.0f;

    // Shows the steering controls CarSettings selects (left / right buttons, or the wheel;
    // neither for tilt) and hides the others. Run when first started.
    void ShowSteeringControls();

    void start() override;
    // Reads the controls, then calls onControlsRead. A subclass overrides the hook, not this.
    void update() override;

protected:
    // Runs each frame right after the values above were read.
    virtual void onControlsRead() {}

private:
    float ramp(const eng::Handle<eng::GameObject>& control, float value, float dt) const;
    bool held(const eng::GameObject& control) const;
};

} // namespace pkg
