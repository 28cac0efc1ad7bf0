/*
 * Gives the menu screens null-tolerant access to the save record that PlayerDataController holds.
 * The store is looked up afresh on each call to Record, Shared or Save, so none of them keeps a
 * pointer that could outlive it. The numbered lookups all go through Entry, which turns a number
 * counted from 1 into a list index.
 */
#include "game/menus/MenuRecord.h"

#include "game/progress/PlayerDataController.h"

#include <type_traits>

namespace MenuRecord {

namespace {

template <class List> auto* Entry(List& list, std::int32_t number) {
    using Item = std::remove_reference_t<decltype(list->operator[](0))>;
    // Number 0 needs its own test: it would pass the comparison with Count() and then index at -1
    // cast to size_t. With five entries, 1 to 5 are accepted and 6 gives null.
    if (!list || number < 1 || static_cast<std::size_t>(number) > list->Count()) {
        return static_cast<Item*>(nullptr);
    }
    // Points into the list itself, so a change made through it changes the record that Save
    // writes.
    return &(*list)[static_cast<std::size_t>(number - 1)];
}

} // namespace

PlayerDataSerializeable* Record() {
    PlayerDataController* store = PlayerDataController::Instance.get();
    return store ? store->playerData.get() : nullptr;
}

std::shared_ptr<PlayerDataSerializeable> Shared() {
    PlayerDataController* store = PlayerDataController::Instance.get();
    return store ? store->playerData : nullptr;
}

bool Save() {
    PlayerDataController* store = PlayerDataController::Instance.get();
    return store != nullptr && store->Save();
}

PlayerCar* SelectedCar(PlayerDataSerializeable& record) {
    return Car(record, record.CurrentSelectedVehicle);
}

PlayerCar* Car(PlayerDataSerializeable& record, std::int32_t number) {
    return Entry(record.CarsList, number);
}

PlayerEnvironment* Environment(PlayerDataSerializeable& record, std::int32_t number) {
    return Entry(record.envioronmentList, number);
}

std::int32_t Stars(const PlayerDataSerializeable& record, std::int32_t number) {
    const auto* stars = Entry(record.StarsList, number);
    return stars ? *stars : 0;
}

} // namespace MenuRecord
