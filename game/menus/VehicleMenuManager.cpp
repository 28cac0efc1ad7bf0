/*
 * Runs the garage page: it shows the selected vehicle, browses to the next or previous one, and
 * handles upgrades, unlocking and rewards. Browse changes the selection and the figures at once,
 * while update drives the old vehicle towards the target over several frames; FinishTransition
 * then hides it and brings on the new one. The selection is kept in the menu record, which the
 * methods look up again and may find absent.
 */
#include "game/menus/VehicleMenuManager.h"

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "game/menus/Garage.h"
#include "game/menus/GarageReward.h"
#include "game/menus/MenuRecord.h"

#include <glm/geometric.hpp>

namespace {

// Seconds browsing stays locked after an accepted request.
constexpr float BrowseLockSeconds = 1.5f;
// The outgoing vehicle has arrived once it is this close to the target.
constexpr float ArrivedDistance = 2.0f;

// Adds a tenth: 50 becomes 55. The bars' preview and the real upgrade share this, so what is
// previewed is what an upgrade gives.
float Raised(float value) {
    return value + value * 10.0f / 100.0f;
}

// The bar at index 1 shows the present value and the others show it after one more upgrade: 50 of
// 100 fills 0.5 and 0.55. Empty handles are skipped but still count in the index.
void FillBars(const std::vector<eng::Handle<eng::Image>>& bars, float value, float maximum) {
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (eng::Image* bar = bars[i].get()) {
            bar->set_fill_amount((i == 1 ? value : Raised(value)) / maximum);
        }
    }
}

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float max_step) {
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    // Returning the target itself prevents overshoot, and the zero test keeps the division below
    // from dividing by nothing.
    if (distance <= max_step || distance == 0.0f) {
        return to;
    }
    return from + delta / distance * max_step;
}

} // namespace

VehicleMenuManager::VehicleMenuManager() : rewardHandler(GarageReward::MakeHandler()) {}

eng::GameObject* VehicleMenuManager::Display(int number) const {
    return Garage::Display(GarageCars, number);
}

void VehicleMenuManager::ShowVehicle(eng::GameObject& display) {
    // Wherever it was left (leaving the page parks the bicycle on show at the drive-away
    // target, and the selection may change while the page is away), it comes on at the
    // display position, in front of the camera.
    display.transform().set_position(DisplayPosition);
    if (auto* animator = display.get_component<eng::Animator>()) {
        animator->set_enabled(true);
    }
    display.set_active(true);
}

void VehicleMenuManager::on_enable() {
    isMoveAble = true;
    playerData = MenuRecord::Shared();
    if (!playerData) {
        return;
    }
    currentCar = playerData->CurrentSelectedVehicle;
    if (eng::GameObject* display = Display(currentCar)) {
        ShowVehicle(*display);
    }
    refreshContent();
}

// Parks and hides the vehicle that the record names, which during a transition is the incoming one
// and not the one driving away.
void VehicleMenuManager::on_disable() {
    if (!playerData) {
        return;
    }
    eng::GameObject* display = Display(playerData->CurrentSelectedVehicle);
    if (display == nullptr) {
        return;
    }
    if (const eng::GameObject* end = target.get()) {
        display->transform().set_position(end->transform().position());
    }
    display->set_active(false);
}

// Without a selected car the widgets keep what they last showed. A locked car shows neither
// upgrade button; an unlocked one shows exactly one of the two.
void VehicleMenuManager::refreshContent() {
    PlayerDataSerializeable* record = MenuRecord::Record();
    const PlayerCar* car = record ? MenuRecord::SelectedCar(*record) : nullptr;
    if (car == nullptr) {
        return;
    }
    Garage::ShowLock(*car, carLock, BuyButton, BuyPrice);
    Garage::SetShown(UpgradeButton, !car->isLocked && !car->isFullyUpgraded);
    Garage::SetShown(FullyUpgradedButton, !car->isLocked && car->isFullyUpgraded);
    if (eng::Text* price = UpgradePrice.get()) {
        price->text = MenuRecord::Decimal(car->UpgradePrice);
    }
    FillBars(SpeedBars, car->Speed, MAX_SPEED);
    FillBars(AccBars, car->Acceleration, MAX_ACC);
    FillBars(CtrlBars, car->Control, MAX_CTRL);
    FillBars(N2oBars, car->N2O, MAX_N2O);
}

void VehicleMenuManager::loadNextCar() {
    Browse(+1);
}

void VehicleMenuManager::loadPreviousCar() {
    Browse(-1);
}

void VehicleMenuManager::Browse(int step) {
    if (!isMoveAble) {
        return;
    }
    isMoveAble = false;
    invoke(&VehicleMenuManager::makeMoveAble, BrowseLockSeconds);
    // Must run before previousCar is overwritten below, as that is the only note of which vehicle
    // is still under way.
    if (move) {
        // A transition is cut short: the vehicle still driving away goes back and hides,
        // so it is not left standing half way.
        if (eng::GameObject* stray = Display(previousCar)) {
            stray->transform().set_position(DisplayPosition);
            stray->set_active(false);
        }
    }
    previousCar = currentCar;
    if (step > 0) {
        // Browsing wraps round: a step forward from maxCars lands on minCars, and a step back from
        // minCars on maxCars.
        currentCar = currentCar >= maxCars ? minCars : currentCar + 1;
    } else {
        currentCar = currentCar <= minCars ? maxCars : currentCar - 1;
    }
    // Stored before refreshContent, which takes the car to show from the record.
    if (PlayerDataSerializeable* record = MenuRecord::Record()) {
        record->CurrentSelectedVehicle = currentCar;
    }
    isReset = false;
    move = true;
    refreshContent();
}

void VehicleMenuManager::makeMoveAble() {
    isMoveAble = true;
}

void VehicleMenuManager::update() {
    if (!move) {
        return;
    }
    eng::GameObject* leaving = Display(previousCar);
    const eng::GameObject* end = target.get();
    // With no display or no target there is nothing to drive, so the transition finishes at once
    // and the new vehicle still appears.
    if (leaving != nullptr && end != nullptr) {
        const glm::vec3 from = leaving->transform().position();
        const glm::vec3 to = end->transform().position();
        if (glm::distance(from, to) >= ArrivedDistance) {
            leaving->transform().set_position(MoveTowards(from, to, speed * time().delta_time()));
            return;
        }
    }
    FinishTransition();
}

// Hides the old vehicle before showing the new one. If both numbers are the same, the opposite
// order would leave the display empty.
void VehicleMenuManager::FinishTransition() {
    isReset = true;
    move = false;
    if (eng::GameObject* leaving = Display(previousCar)) {
        leaving->transform().set_position(DisplayPosition);
        leaving->set_active(false);
    }
    if (eng::GameObject* incoming = Display(currentCar)) {
        ShowVehicle(*incoming);
    }
}

void VehicleMenuManager::upgrade() {
    PlayerDataSerializeable* record = MenuRecord::Record();
    PlayerCar* car = record ? MenuRecord::SelectedCar(*record) : nullptr;
    if (car == nullptr) {
        return;
    }
    record->PlayerCash -= car->UpgradePrice;
    car->UpgradeLevel += 1;
    // Raises compound, since each works on the stored value: 100 goes to 110, then 121.
    car->Speed = Raised(car->Speed);
    car->Acceleration = Raised(car->Acceleration);
    car->Control = Raised(car->Control);
    car->N2O = Raised(car->N2O);
    // The upgrade that takes the level from 4 to 5 sets the flag, and refreshContent then swaps
    // the upgrade button for the fully upgraded one.
    if (car->UpgradeLevel > 4) {
        car->isFullyUpgraded = true;
    }
    if (MenuRecord::Save()) {
        Garage::Purchased(
            menuManger, [this] { refreshContent(); }, "Upgrade", *car);
    }
}

void VehicleMenuManager::Unlock() {
    Garage::Unlock(menuManger, [this] { refreshContent(); });
}

// Uses the one handler made in the constructor for every request.
void VehicleMenuManager::ShowRewardedAdd() {
    GarageReward::Request(rewardHandler);
}
