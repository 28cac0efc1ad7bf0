#pragma once
#include "app/PanelLookup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

class PlayerSpawner;
namespace pkg {
class SteeringWheelControl;
}

// The desktop's way of holding the race's touch controls, each frame before any component
// updates (add it after Input, Gamepad and WindowFocus), from the player's ControlBindings
// (keys and controller buttons; out of the box):
//   W or Up, right trigger     -> "Gas"      S or Down, left trigger  -> "Brake"
//   A or Left, d-pad left      -> "Left"     D or Right, d-pad right  -> "Right"
// and the stick steers too. The controls are held through each control's pkg::PressSource,
// so the touch buttons' own ramps shape the values as they do for a finger. In the wheel
// scheme the steering keys and the stick turn the on-screen wheel instead. In the tilt
// scheme the stick, or the steering keys at full tilt, stand in for the device's sideways
// tilt. Reset (R, Y) is the reset button (PlayerSpawner.ResetCar), camera (C, the right
// shoulder) switches the camera, and pause (Escape or P, Start) and the back key (a
// controller's B or Back too) pause (PlayerSpawner.PauseGame) while the race is live; on
// the pause panel the back key resumes. And when the window loses the focus while a race
// is live, the race pauses (PlayerSpawner.PauseGame), as a phone game does when put away.
// It also tells eng::UiFocus whether the arrows are the interface's: in a race only while a
// panel to answer is open, never for the race screen's own buttons (add UiFocus after it).
class DesktopControls final : public eng::WorldSystem {
public:
    // How far the stick must move to count as pressing a steering control (the triggers'
    // is eng::trigger_press).
    static constexpr float stick_threshold = 0.35f;

    void begin_frame(eng::World& world) override;

private:
    void find_controls(const eng::World& world);
    bool RacePanelOpen(const eng::World& world);

    eng::Handle<PlayerSpawner> race_; // the race the controls below belong to
    eng::Handle<eng::GameObject> gas_, brake_, left_, right_;
    eng::Handle<pkg::SteeringWheelControl> wheel_;
    PanelLookup panels_;
    bool pedalling_ = false; // with the pedal-on-a-tap option: whether a tap started it
};
