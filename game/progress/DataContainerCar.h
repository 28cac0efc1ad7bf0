#pragma once
#include "engine/core/Component.h"

#include <cstdint>

// One vehicle's default state, copied into a fresh save record. The fields mirror
// PlayerCar's, name for name.
class DataContainerCar : public eng::Component {
public:
    std::int32_t ID = 0;           // vehicle number, from 1; default 0
    std::int32_t UnlockPrice = 0;  // gold to unlock; default 0
    std::int32_t UpgradePrice = 0; // cash per upgrade level; default 0
    std::int32_t UpgradeLevel = 0; // upgrade levels already bought; default 0
    float Speed = 0.0f;            // garage stat, full bar at 220; default 0
    float Acceleration = 0.0f;     // garage stat, full bar at 50; default 0
    float Control = 0.0f;          // garage stat, full bar at 100; default 0
    float N2O = 0.0f;              // garage stat, full bar at 100; default 0
    bool isLocked = false;         // must be bought first; default false
    bool isFullyUpgraded = false;  // no further upgrade offered; default false
};
