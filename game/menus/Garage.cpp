/*
 * Steps the garage pages can share: picking a display car, showing its lock and price, and buying
 * the selected one. Unlock changes the record and saves it, and only after a successful save does
 * Purchased refresh the main menu, then the page, and send the event.
 */
#include "game/menus/Garage.h"

#include "game/menus/MainMenuManager.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuRecord.h"

namespace Garage {

eng::GameObject* Display(const std::vector<eng::Handle<eng::GameObject>>& cars, int number) {
    // Car numbers start at 1 but the vector at 0: with 3 cars, number 3 gives cars[2], while 0 and
    // 4 give null.
    if (number < 1 || static_cast<std::size_t>(number) > cars.size()) {
        return nullptr;
    }
    return cars[static_cast<std::size_t>(number - 1)].get();
}

void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* o = object.get()) {
        o->set_active(shown);
    }
}

void ShowLock(const PlayerCar& car, const eng::Handle<eng::GameObject>& carLock,
              const eng::Handle<eng::GameObject>& BuyButton,
              const eng::Handle<eng::Text>& BuyPrice) {
    SetShown(BuyButton, car.isLocked);
    SetShown(carLock, car.isLocked);
    if (eng::Text* price = BuyPrice.get()) {
        price->text = MenuRecord::Decimal(car.UnlockPrice);
    }
}

void Purchased(const eng::Handle<MainMenuManager>& menu, const std::function<void()>& refreshPage,
               const std::string& event, const PlayerCar& car) {
    if (MainMenuManager* main = menu.get()) {
        main->RefreshData();
    }
    // Called without a check, so refreshPage must hold a function: calling an empty std::function
    // throws.
    refreshPage();
    MenuAds::AddEvent(event, {{"CarId", MenuRecord::Decimal(car.ID)}});
}

void Unlock(const eng::Handle<MainMenuManager>& menu, const std::function<void()>& refreshPage) {
    PlayerDataSerializeable* record = MenuRecord::Record();
    PlayerCar* car = record ? MenuRecord::SelectedCar(*record) : nullptr;
    if (car == nullptr) {
        return;
    }
    record->PlayerGold -= car->UnlockPrice;
    car->isLocked = false;
    if (MenuRecord::Save()) {
        Purchased(menu, refreshPage, "Unlock", *car);
    }
}

} // namespace Garage
