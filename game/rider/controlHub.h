#pragma once
#include "engine/core/Handle.h"
#include "packages/bicycle/RiderInput.h"

// The rider's input hub, on the scene object "gameScenario": the touch driving buttons
// write it; the pedal crank and the bicycle read it. Its fields are the bicycle package's
// RiderInput: Vertical (gas x 0.875 from the buttons), Horizontal (right - left + wheel +
// tilt, not clamped), rearBrakeOn, and the package's own mass shifts and requests.
class controlHub : public pkg::RiderInput {
public:
    static eng::Handle<controlHub> Instance;

    void awake() override;
};
