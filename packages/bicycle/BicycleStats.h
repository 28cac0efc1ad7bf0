#pragma once

namespace pkg {

// A bicycle's garage stats, in the garage's own units (a vehicle entry's Speed,
// Acceleration and Control, upgrades included). The bicycle turns them into top speed,
// pedal force and steering response through its tuning.
struct BicycleStats {
    float Speed = 70.0f;
    float Acceleration = 15.0f;
    float Control = 40.0f;
};

} // namespace pkg
