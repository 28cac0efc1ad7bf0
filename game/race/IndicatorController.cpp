/*
 * Switches its own object off at the start when the save record's CurrentMode is 1; without a
 * record it stays shown.
 */
#include "game/race/IndicatorController.h"

#include "engine/core/GameObject.h"
#include "game/progress/PlayerDataController.h"

void IndicatorController::start() {
    const PlayerDataController* store = PlayerDataController::Instance.get();
    if (store != nullptr && store->playerData && store->playerData->CurrentMode == 1) {
        game_object().set_active(false);
    }
}
