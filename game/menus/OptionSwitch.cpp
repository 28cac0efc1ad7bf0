/*
 * Ties one toggle to whichever bool of the player's options the member pointer `option` selects,
 * so one class serves them all.
 */
#include "game/menus/OptionSwitch.h"

#include "game/progress/PlayerOptionsController.h"

void OptionSwitch::on_enable() {
    if (eng::Toggle* t = toggle.get()) {
        // Set without notifying, so that opening the screen does not count as a change by the
        // player.
        t->set_is_on_without_notify(PlayerOptionsController::Current().*option);
    }
}

void OptionSwitch::OnSwitch(bool on) {
    PlayerOptionsController* store = PlayerOptionsController::Instance.get();
    // An unchanged value returns here, which spares a file write.
    if (store == nullptr || store->options.*option == on) {
        return;
    }
    store->options.*option = on;
    static_cast<void>(store->Save()); // a failed write is logged; the choice holds this run
}
