#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

class MainMenuManager;
struct PlayerCar;

// What the two garages (VehicleMenuManager, VehicleMenuManagerOffRoad) do alike.
namespace Garage {

// The display object of vehicle `number` (from 1): element number - 1 of `cars`; null
// when the list has no such element or its object is gone.
eng::GameObject* Display(const std::vector<eng::Handle<eng::GameObject>>& cars, int number);
// Shows or hides `object`, when it is there.
void SetShown(const eng::Handle<eng::GameObject>& object, bool shown);
// A locked vehicle shows the lock badge and the unlock button with its price.
void ShowLock(const PlayerCar& car, const eng::Handle<eng::GameObject>& carLock,
              const eng::Handle<eng::GameObject>& BuyButton,
              const eng::Handle<eng::Text>& BuyPrice);

// What follows a saved purchase of `car`: the main menu redraws the money, `refreshPage`
// redraws the garage, and `event` is reported with the vehicle's id.
void Purchased(const eng::Handle<MainMenuManager>& menu, const std::function<void()>& refreshPage,
               const std::string& event, const PlayerCar& car);
// Spends the selected vehicle's unlock price in gold, unlocks it and saves; once saved,
// what follows a purchase ("Unlock"). Nothing without a selected vehicle; a failed save
// leaves the change in memory and goes no further.
void Unlock(const eng::Handle<MainMenuManager>& menu, const std::function<void()>& refreshPage);

} // namespace Garage
