#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "packages/carcontrol/WheelCollider.h"

class SAICSkidmarks;

// On any wheel with a wheel collider of its own: leaves one unbroken mark of constant
// opacity (0.9) on every physics step the wheel is on the ground, with no slip test, and
// logs each section's point.
class CustomSkidMarks : public eng::Component {
public:
    // The scene's mark mesh, found when first started; none means no marks.
    eng::Handle<SAICSkidmarks> skidmarks;
    // The section this wheel added in the previous step; -1 while the mark is broken.
    int lastSkidmark = -1;
    // The wheel collider on this object, taken when first started.
    eng::Handle<pkg::WheelCollider> wheelCollider;
    // Always 1 after a step: this wheel marks as if it slipped fully.
    float wheelSlipAmountSideways = 0.0f;
    float wheelSlipAmountForward = 0.0f;

    void start() override;
    void fixed_update() override;
};
