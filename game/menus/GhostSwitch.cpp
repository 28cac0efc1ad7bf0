/*
 * Mirrors one stored option in a toggle and writes the player's changes back to the options store.
 */
#include "game/menus/GhostSwitch.h"

#include "game/progress/PlayerOptionsController.h"

void GhostSwitch::on_enable() {
    if (eng::Toggle* t = toggle.get()) {
        t->set_is_on_without_notify(PlayerOptionsController::Current().ghost);
    }
}

void GhostSwitch::OnSwitch(bool on) {
    PlayerOptionsController* store = PlayerOptionsController::Instance.get();
    // A value equal to the stored one stops here and costs no write.
    if (store == nullptr || store->options.ghost == on) {
        return;
    }
    store->options.ghost = on;
    static_cast<void>(store->Save()); // a failed write is logged; the choice holds this run
}
