#pragma once
#include "engine/core/Component.h"

#include <cstdint>

// One environment's default state, copied into a fresh save record.
class PlayerEnvironmentDefaultData : public eng::Component {
public:
    std::int32_t ID = 0;          // environment number, equal to its position from 1; default 0
    std::int32_t UnlockPrice = 0; // gold to unlock; default 0
    bool isLocked = false;        // must be bought first; default false
};
