#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class World;
}

namespace pkg {

// The riding inputs the bicycle reads each physics step. A game derives its input hub from
// this (the touch buttons write it); the bicycle, its rider and the camera switcher read it.
// All values start at 0 / false.
//
// A subclass that overrides `awake` calls `RiderInput::awake()` first, so the hub is
// registered as the live one.
class RiderInput : public eng::Component {
public:
    // Pedalling: above 0 the rider pedals forward, 0 or below coasts. Nominally 0..1.
    float Vertical = 0.0f;
    // Steering: negative left, positive right. Nominally -1..1, not clamped by writers.
    float Horizontal = 0.0f;
    // Rider's weight shift fore (+) and aft (-), -1..1.
    float VerticalMassShift = 0.0f;
    // Rider's weight shift right (+) and left (-), -1..1.
    float HorizontalMassShift = 0.0f;
    // Stability assist: when set the balance holds the bicycle harder.
    bool ESPMode = false;
    // Rear brake held.
    bool rearBrakeOn = false;
    // Stunt button held: a tap hops, a hold rides a manual (see BicycleStunts).
    bool stunt = false;
    // Request to right the bicycle where it stands; the bicycle clears it when done.
    bool restartBike = false;
    // Request to right the bicycle and stop it dead; the bicycle clears it when done.
    bool fullRestartBike = false;
    // Reverse request; this bicycle has no reverse and clears it each step.
    bool reverse = false;
    // Set by the bicycle while it lies crashed, cleared when it is righted.
    bool isCrashed = false;

    // Registers this hub as the live one.
    void awake() override;

    // The live hub: the last one woken that still exists, else the first hub found in
    // `world`, else nullptr.
    static RiderInput* live(const eng::World& world);

private:
    static inline eng::Handle<RiderInput> live_;
};

} // namespace pkg
