#pragma once
#include "engine/core/Component.h"

namespace pkg {

// A stretch of an AI car's route with a speed limit, on an object with a trigger collider.
// An AI car that enters the trigger slows to `targetSpeed` and keeps to it until it leaves.
// A game's brake-zone marker derives from this.
class AIBrakeZone : public eng::Component {
public:
    // The speed limit inside the zone, km/h. Default 50.
    float targetSpeed = 50.0f;
};

} // namespace pkg
