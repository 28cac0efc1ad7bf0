#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "packages/bicycle/BicyclePedals.h"
#include "packages/bicycle/RiderAnimation.h"

class controlHub;

// The crank, on "bicycle_pedals": each physics step it turns the crank and pedals in step
// with the bicycle's speed, stores energy while the rider pedals and spends it coasting,
// sways the centre-of-mass marker and the rider with the crank, shifts the rider sideways
// with the steering. The stunt key (2 out of the box) is mirrored into the hub's `stunt`
// while held: the bicycle hops on a tap and rides a manual on a hold.
class pedalControls : public pkg::BicyclePedals {
public:
    // The two pedals, children of the crank.
    eng::Handle<eng::GameObject> pedalLeft;
    eng::Handle<eng::GameObject> pedalRight;
    // "gameScenario" and its hub, found when first started.
    eng::Handle<eng::GameObject> ctrlHub;
    eng::Handle<controlHub> outsideControls;
    // The rider animation on "char_anim", found when first started.
    eng::Handle<pkg::RiderAnimation> linkToRider;
    // Stored crank energy, nominally 0..10: +0.01 a pedalling step, -0.1 a coasting step.
    float energy = 0.0f;
    // The centre-of-mass marker the bicycle uses, and the rider figure it rolls and shifts.
    eng::Handle<eng::Transform> CoM;
    eng::Handle<eng::Transform> veloMan;

    void start() override;
    void fixed_update() override;
    void update() override;

    // A timed manual (the rider animation's "manual").
    void StuntManual();
    // A bunny hop now, if both tyres are down (as a tap of the stunt key).
    void StuntBunnyHope();
    // Bound to keys; no behaviour is settled for them yet: each routine ends a frame later.
    void StuntBackFlip360();
    void StuntTurnLeft180();
    void StuntBunnyShiftRight();
    void StuntHoldForOneSecond();

    // Degrees of crank turn per km/h of speed in one step.
    static constexpr float TurnPerKmh = 0.25f;
    static constexpr float EnergyFull = 10.0f;
    static constexpr float EnergyGain = 0.01f;
    static constexpr float EnergySpend = 0.1f;

private:
    void Turn(float crank_degrees);
    void Pedal(float speed);
    void Coast(float speed);
    // The stunt routines settled so far: each ends one frame after it starts.
    eng::Routine OneFrameStunt();
};
