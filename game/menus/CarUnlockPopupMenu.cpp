/*
 * Writes the selected car's price into the popup on enabling; without a record, a car or a label
 * the text stays as it was.
 */
#include "game/menus/CarUnlockPopupMenu.h"

#include "game/menus/MenuRecord.h"

void CarUnlockPopupMenu::on_enable() {
    playerData = MenuRecord::Shared();
    const PlayerCar* car = playerData ? MenuRecord::SelectedCar(*playerData) : nullptr;
    eng::Text* label = requiredCoins.get();
    if (car == nullptr || label == nullptr) {
        return;
    }
    label->text = MenuRecord::Decimal(isUpgrade ? car->UpgradePrice : car->UnlockPrice);
}
