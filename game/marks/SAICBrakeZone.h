#pragma once
#include "engine/core/Component.h"

// A stretch of an AI car's route where it must slow down: a trigger box collider on the
// same object gives the zone's shape, and the AI car reads `targetSpeed` when it enters.
class SAICBrakeZone : public eng::Component {
public:
    // Speed limit inside the zone, in the AI car's speed unit (km/h). Default 50.
    float targetSpeed = 50.0f;
};
