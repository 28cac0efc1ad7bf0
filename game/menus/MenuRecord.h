#pragma once
#include "game/progress/PlayerCar.h"
#include "game/progress/PlayerDataSerializeable.h"
#include "game/progress/PlayerEnvironment.h"

#include <cstdint>
#include <memory>
#include <string>

// The save record as the menu screens use it. An entry a number does not name (a list
// that is absent or too short) comes back null, and the screen then ends the operation
// that needed it, as a failed lookup would.
namespace MenuRecord {

// The player data store's record; null without a store.
PlayerDataSerializeable* Record();
// The same, shared: for a screen that keeps the record while it is shown.
std::shared_ptr<PlayerDataSerializeable> Shared();
// Saves the record through the store; false without one or when the write failed.
bool Save();

// The vehicle with number CurrentSelectedVehicle.
PlayerCar* SelectedCar(PlayerDataSerializeable& record);
// The vehicle with `number` (from 1).
PlayerCar* Car(PlayerDataSerializeable& record, std::int32_t number);
// The environment with `number` (from 1).
PlayerEnvironment* Environment(PlayerDataSerializeable& record, std::int32_t number);
// Stars of level `number`; 0 when the list has no entry.
std::int32_t Stars(const PlayerDataSerializeable& record, std::int32_t number);

// A number as the screens show and report it: plain decimal.
inline std::string Decimal(std::int64_t value) {
    return std::to_string(value);
}

} // namespace MenuRecord
