#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progress/DataContainerCar.h"
#include "game/progress/PlayerEnvironmentDefaultData.h"

#include <cstdint>
#include <vector>

// The default data a fresh save record is built from. Lives on the player data store's
// default-data object; the shipped values are in DefaultGameData.
class PlayerData : public eng::Component {
public:
    std::int32_t PlayerGold = 100;       // starting gold of a fresh record; default 100
    std::int32_t PlayerCash = 100;       // starting cash of a fresh record; default 100
    std::int32_t CurrentPlayerLevel = 1; // not used when building the record; default 1
    std::int32_t CurrentMode = 1;        // not used when building the record; default 1
    std::int32_t TotalLevels = 15;       // star entries of a record; default 15
    std::vector<eng::Handle<DataContainerCar>> CarsList; // vehicles in number order; empty
    std::vector<eng::Handle<PlayerEnvironmentDefaultData>> envioronmentList; // in order; empty
};
