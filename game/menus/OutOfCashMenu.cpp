#include "game/menus/OutOfCashMenu.h"

#include "game/menus/MenuRecord.h"

bool OutOfCashMenu::isCarBuy = false;

void OutOfCashMenu::on_enable() {
    playerData = MenuRecord::Shared();
    if (!playerData) {
        return;
    }
    std::int32_t price = 0;
    if (isCarBuy) {
        const PlayerCar* car = MenuRecord::SelectedCar(*playerData);
        price = car ? car->UnlockPrice : 0;
    } else {
        const PlayerEnvironment* environment =
            MenuRecord::Environment(*playerData, playerData->CurrentEnvironment);
        price = environment ? environment->UnlockPrice : 0;
    }
    if (eng::Text* required = requiredCoins.get()) {
        required->text =
            MenuRecord::Decimal(static_cast<std::int64_t>(price) - playerData->PlayerGold);
    }
    if (eng::Text* total = totalCoins.get()) {
        total->text = MenuRecord::Decimal(playerData->PlayerGold);
    }
}
