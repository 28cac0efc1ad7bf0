/*
 * Shows the reward when the popup is enabled; collecting adds the same amount to the gold in the
 * player's record and then saves it.
 */
#include "game/menus/CongratsPopup.h"

#include "game/menus/MenuRecord.h"

void CongratsPopup::on_enable() {
    playerData = MenuRecord::Shared();
    if (eng::Text* coins = requiredCoins.get()) {
        coins->text = MenuRecord::Decimal(Reward);
    }
}

void CongratsPopup::giveReward() {
    PlayerDataSerializeable* record = MenuRecord::Record();
    if (record == nullptr) {
        return;
    }
    record->PlayerGold += Reward;
    static_cast<void>(MenuRecord::Save()); // the last step: a failed save is already logged
}
