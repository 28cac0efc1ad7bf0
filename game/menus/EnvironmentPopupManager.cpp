/*
 * Shows the price of the record's CurrentEnvironment on enabling, so that number has to be set
 * before the popup opens.
 */
#include "game/menus/EnvironmentPopupManager.h"

#include "game/menus/MenuRecord.h"

void EnvironmentPopupManager::on_enable() {
    playerData = MenuRecord::Shared();
    const PlayerEnvironment* environment =
        playerData ? MenuRecord::Environment(*playerData, playerData->CurrentEnvironment) : nullptr;
    if (eng::Text* label = requiredCoins.get(); label != nullptr && environment != nullptr) {
        label->text = MenuRecord::Decimal(environment->UnlockPrice);
    }
}
