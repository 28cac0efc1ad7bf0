/*
 * Fills one environment button from the player's record on enabling: the price comes from a lookup
 * by number, the lock from a scan of the list.
 */
#include "game/menus/EnvironmentLockController.h"

#include "game/menus/MenuRecord.h"

void EnvironmentLockController::on_enable() {
    PlayerDataSerializeable* record = MenuRecord::Record();
    if (record == nullptr) {
        return;
    }
    const PlayerEnvironment* environment = MenuRecord::Environment(*record, EnvironmentId);
    if (eng::Text* price = priceText.get(); price != nullptr && environment != nullptr) {
        price->text = MenuRecord::Decimal(environment->UnlockPrice);
    }
    if (!record->envioronmentList) {
        return;
    }
    for (const PlayerEnvironment& entry : *record->envioronmentList) {
        if (entry.ID == EnvironmentId && !entry.isLocked) {
            if (eng::GameObject* lock = lockOverLay.get()) {
                // The lock is only switched off here, so it must start out active to be seen on a
                // locked environment.
                lock->set_active(false);
            }
        }
    }
}
