#pragma once
#include <cstdint>

// One environment's lasting state. Field names are part of the save file format.
struct PlayerEnvironment {
    std::int32_t ID = 0;          // equals its 1-based position in the list
    std::int32_t UnlockPrice = 0; // gold
    bool isLocked = false;

    bool operator==(const PlayerEnvironment&) const = default;
};
