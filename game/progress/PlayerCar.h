#pragma once
#include <cstdint>

// One vehicle's lasting state. Field names are part of the save file format.
struct PlayerCar {
    std::int32_t ID = 0;
    std::int32_t UnlockPrice = 0;  // gold
    std::int32_t UpgradePrice = 0; // cash per upgrade level
    std::int32_t UpgradeLevel = 0;
    float Speed = 0.0f;
    float Acceleration = 0.0f;
    float Control = 0.0f;
    float N2O = 0.0f;
    bool isLocked = false;
    bool isFullyUpgraded = false;

    bool operator==(const PlayerCar&) const = default;
};
