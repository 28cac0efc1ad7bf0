/*
 * Fills the popup's texts once, each time it is enabled, from the two static flags and the save
 * record. The flags must therefore be set before the popup is switched on. Without a record the
 * texts keep what they had.
 */
#include "game/menus/OutOfCashMenu.h"

#include "game/menus/MenuRecord.h"

#include <algorithm>

bool OutOfCashMenu::isCarBuy = false;
bool OutOfCashMenu::isUpgrade = false;

// Needs playerData set, which on_enable checks first. isUpgrade wins if both flags are true, and a
// missing vehicle or environment counts as price 0.
std::int64_t OutOfCashMenu::Price() const {
    if (isUpgrade || isCarBuy) {
        const PlayerCar* car = MenuRecord::SelectedCar(*playerData);
        return car == nullptr ? 0 : (isUpgrade ? car->UpgradePrice : car->UnlockPrice);
    }
    const PlayerEnvironment* environment =
        MenuRecord::Environment(*playerData, playerData->CurrentEnvironment);
    return environment ? environment->UnlockPrice : 0;
}

void OutOfCashMenu::on_enable() {
    playerData = MenuRecord::Shared();
    if (!playerData) {
        return;
    }
    const std::int64_t have = isUpgrade ? playerData->PlayerCash : playerData->PlayerGold;
    if (eng::Text* heading = title.get()) {
        heading->text = isUpgrade ? "Not enough cash" : "Not enough gold";
    }
    // A price of 1000 with 700 in hand shows 300; with 1200 in hand it shows 0.
    if (eng::Text* required = requiredCoins.get()) {
        // Never a negative shortfall, whatever opened the popup.
        required->text = MenuRecord::Decimal(std::max<std::int64_t>(0, Price() - have));
    }
    if (eng::Text* total = totalCoins.get()) {
        total->text = MenuRecord::Decimal(have);
    }
}
