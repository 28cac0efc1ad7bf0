#pragma once

namespace pkg {

// How the player's vehicle is driven by the on-screen controls.
enum class BehaviorType { Simulator = 0, Racing = 1, SemiArcade = 2, Drift = 3, Fun = 4 };

// Program-wide settings of the car-control package, kept for the whole run (never saved
// by the package itself; a game applies its own saved choice at start).
struct CarSettings {
    // Steer by tilting the device (on the desktop: a controller stick or the keys).
    static inline bool useAccelerometerForSteering = false;
    // Steer with an on-screen steering wheel instead of left / right buttons.
    static inline bool useSteeringWheelForSteering = false;
    static inline BehaviorType behaviorType = BehaviorType::Simulator;
};

} // namespace pkg
