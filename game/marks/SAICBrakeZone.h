#pragma once
#include "packages/aicar/AIBrakeZone.h"

// A stretch of an AI car's route where it must slow down: a trigger box collider on the
// same object gives the zone's shape. The AI car reads `targetSpeed` (km/h, default 50)
// when it enters the trigger and keeps to it until it leaves.
class SAICBrakeZone : public pkg::AIBrakeZone {};
