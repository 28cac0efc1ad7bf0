#pragma once
#include "engine/core/Handle.h"
#include "packages/carcontrol/TouchDrivingButtons.h"

class controlHub;

// The touch driving buttons as the game uses them: each frame they fill the rider's input
// hub, and the race countdown hides and shows them.
class MobileButtons : public pkg::TouchDrivingButtons {
public:
    // The hub the buttons fill.
    eng::Handle<controlHub> outsideControls;

    // Hides the gas, left, right, brake, wheel, handbrake, boost and gear controls.
    void disableControlles();
    // Shows the gas and brake and the steering controls the chosen scheme uses (left and
    // right, or the wheel; neither for tilt) and hides the boost button; the handbrake and
    // gear controls stay as they are.
    void enableControlles();

    // The share of the gas the hub's pedal input gets.
    static constexpr float PedalShare = 0.875f;
    // A brake held beyond this keeps the pedal input where it was.
    static constexpr float BrakeThreshold = 0.1f;

protected:
    void onControlsRead() override;
};
