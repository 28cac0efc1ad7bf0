#pragma once
#include "engine/core/Component.h"

namespace pkg {

// What every driven vehicle of the car packages exposes of its controls, each step's
// values after the driver (a person or the AI) has set them. Lights and sounds read them.
class VehicleController : public eng::Component {
public:
    // 0 (off) .. 1 (full); the AI car and the player's car write these each step.
    float throttleInput = 0.0f;
    // 0 (off) .. 1 (full brake).
    float brakeInput = 0.0f;
    // -1 (full left) .. 1 (full right).
    float steerInput = 0.0f;
    // Forward speed in km/h, signed (negative when rolling backwards).
    float speed = 0.0f;
};

} // namespace pkg
