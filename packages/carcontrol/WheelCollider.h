#pragma once
#include "engine/core/Component.h"
#include "engine/physics/WheelContact.h"

namespace pkg {

// One simulated wheel of a vehicle. The vehicle's simulation casts the wheel's suspension
// ray each step and stores what it found here; skid marks, dust and sounds read it.
class WheelCollider : public eng::Component {
public:
    // Tyre radius and suspension length at rest, metres.
    float radius = 0.35f;
    float suspensionDistance = 0.2f;

    // The last physics step's ground contact; `grounded` is false in the air.
    const eng::WheelContact& contact() const { return contact_; }
    bool isGrounded() const { return contact_.grounded; }
    // Written by the vehicle simulation after each step.
    void set_contact(const eng::WheelContact& contact) { contact_ = contact; }

private:
    eng::WheelContact contact_;
};

} // namespace pkg
