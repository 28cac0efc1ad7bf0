#pragma once
#include "game/progress/PlayerCar.h"
#include "game/progress/PlayerEnvironment.h"
#include "game/progress/RecordList.h"

#include <cstdint>
#include <optional>

// The save record: all of the player's lasting progress. Members are in file order and
// carry the names the save file uses. A list that is absent ("no list") is std::nullopt.
struct PlayerDataSerializeable {
    std::int32_t PlayerGold = 10000;
    std::int32_t PlayerCash = 100000;
    std::int32_t Rank = 1;
    std::int32_t xpoints = 0;
    std::optional<RecordList<PlayerCar>> CarsList;
    std::optional<RecordList<std::int32_t>> StarsList;
    std::optional<RecordList<PlayerEnvironment>> envioronmentList;
    std::int32_t CurrentSelectedVehicle = 1;
    std::int32_t CurrentMode = 1;
    std::int32_t CurrentEnvironment = 1;
    std::int32_t SelectedControl = 0; // 0 buttons, 1 tilt, 2 steering wheel
    bool isSoundOn = true;
    bool isPromoClicked = false;
    std::int32_t currentSelectLevel = 1;
    bool isRateUSDone = false;
    bool isNotFirstTime = false;
    std::int32_t LastUnlockedLevel = 1;
    float BestTime = 500000.0f;

    bool operator==(const PlayerDataSerializeable&) const = default;
};
