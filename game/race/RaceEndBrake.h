#pragma once
#include "engine/core/Component.h"

// Once the race is over (the finish crossed, the last lap counted, the clock run out), the
// ridden bicycle brakes to a stop where it is instead of rolling on off the roof behind
// the results: the rider lets go of the pedal, holds the brake, and the bicycle sheds its
// speed over the ground at `deceleration`. A revive makes the race live again, and the
// brake lets go. On the spawner's object, which knows the bicycle.
class RaceEndBrake : public eng::Component {
public:
    // m/s² of speed over the ground shed per second, on top of the bicycle's own brake;
    // default 8: with the brake, 43 km/h comes to a stop within about 5 m of the line.
    float deceleration = 8.0f;

    void fixed_update() override;
    void late_update() override;

private:
    void HoldBrake() const;
};
