/*
 * Shows one display object at a time on a garage page and swaps it at once when the player
 * browses. Opening the page takes the vehicle number from the shared record, and each browse
 * writes the new number back, so the lock badge, the price and the closing of the page all follow
 * the record. A flag cleared by a browse and set again by a delayed call makes browse requests in
 * between do nothing.
 */
#include "game/menus/VehicleMenuManagerOffRoad.h"

#include "game/menus/Garage.h"
#include "game/menus/GarageReward.h"
#include "game/menus/MenuRecord.h"

namespace {

// Seconds browsing stays locked after "previous" and after "next".
constexpr float PreviousLockSeconds = 0.2f;
constexpr float NextLockSeconds = 0.25f;
// How far a vehicle rises each time it is browsed onto, in scene units.
constexpr float BrowseRise = 0.2f;

} // namespace

VehicleMenuManagerOffRoad::VehicleMenuManagerOffRoad()
    : rewardHandler(GarageReward::MakeHandler()) {}

eng::GameObject* VehicleMenuManagerOffRoad::Display(int number) const {
    return Garage::Display(GarageCars, number);
}

void VehicleMenuManagerOffRoad::on_enable() {
    playerData = MenuRecord::Shared();
    // Replaces the header's default of 5, so that wrapping in Browse follows the number of display
    // objects assigned.
    maxCars = static_cast<int>(GarageCars.size());
    if (!playerData) {
        return;
    }
    currentCar = playerData->CurrentSelectedVehicle;
    const PlayerCar* car = MenuRecord::SelectedCar(*playerData);
    // The page's number and the record's change together: the display below and on_disable read
    // the record, while Browse counts on from currentCar.
    if (car != nullptr && car->isLocked) {
        currentCar = 1;
        playerData->CurrentSelectedVehicle = 1;
    }
    if (eng::GameObject* display = Display(playerData->CurrentSelectedVehicle)) {
        display->set_active(true);
    }
    refreshContent();
    if (pkg::OrbitCamera* camera = garageOrbitCamera.get()) {
        camera->set_enabled(true);
    }
}

void VehicleMenuManagerOffRoad::on_disable() {
    if (pkg::OrbitCamera* camera = garageOrbitCamera.get()) {
        camera->set_enabled(false);
    }
    if (!playerData) {
        return;
    }
    if (eng::GameObject* display = Display(playerData->CurrentSelectedVehicle)) {
        display->set_active(false);
    }
}

void VehicleMenuManagerOffRoad::refreshContent() {
    // Fetched anew rather than taken from playerData. With no record or no car, the badge, button
    // and price stay as they were.
    PlayerDataSerializeable* record = MenuRecord::Record();
    const PlayerCar* car = record ? MenuRecord::SelectedCar(*record) : nullptr;
    if (car == nullptr) {
        return;
    }
    Garage::ShowLock(*car, carLock, BuyButton, BuyPrice);
}

void VehicleMenuManagerOffRoad::Swap() {
    // Hiding comes before showing: with a single vehicle both numbers are 1, and the other order
    // would leave it hidden.
    if (eng::GameObject* leaving = Display(previousCar)) {
        leaving->set_active(false);
    }
    if (eng::GameObject* incoming = Display(currentCar)) {
        incoming->set_active(true);
        incoming->transform().translate({0.0f, BrowseRise, 0.0f});
    }
}

void VehicleMenuManagerOffRoad::loadPreviousCar() {
    Browse(-1, PreviousLockSeconds);
}

void VehicleMenuManagerOffRoad::loadNextCar() {
    Browse(+1, NextLockSeconds);
}

void VehicleMenuManagerOffRoad::Browse(int step, float lockSeconds) {
    if (!isMoveAble) {
        return;
    }
    isMoveAble = false;
    invoke(&VehicleMenuManagerOffRoad::makeMoveAble, lockSeconds);
    previousCar = currentCar;
    // Wraps at both ends: with five vehicles, "previous" from 1 gives 5 and "next" from 5 gives 1.
    if (step < 0) {
        currentCar = currentCar == minCars ? maxCars : currentCar - 1;
    } else {
        currentCar = currentCar == maxCars ? minCars : currentCar + 1;
    }
    // Must come before refreshContent, which looks the car up through the record and would
    // otherwise show the lock state of the vehicle just left.
    if (PlayerDataSerializeable* record = MenuRecord::Record()) {
        record->CurrentSelectedVehicle = currentCar;
    }
    Swap();
    refreshContent();
}

void VehicleMenuManagerOffRoad::makeMoveAble() {
    isMoveAble = true;
}

void VehicleMenuManagerOffRoad::Unlock() {
    Garage::Unlock(menuManger, [this] { refreshContent(); });
}

void VehicleMenuManagerOffRoad::ShowRewardedAdd() {
    GarageReward::Request(rewardHandler);
}
