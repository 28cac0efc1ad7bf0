/*
 * When the player's collider enters, restarts the curtain if there is one, then switches its own
 * object off, so it cannot fire again until something reactivates that object.
 */
#include "game/race/VehicleSwitcher.h"

#include "engine/core/GameObject.h"
#include "game/race/HudMenuManager.h"
#include "game/race/RaceTags.h"

void VehicleSwitcher::on_trigger_enter(eng::Collider& other) {
    if (!RaceTags::Is(other, RaceTags::PlayerCollider)) {
        return;
    }
    const HudMenuManager* hud = HudMenuManager::instance.get();
    if (eng::GameObject* curtain = hud ? hud->BlackCurtain.get() : nullptr) {
        curtain->set_active(false); // off and on again restarts its effect
        curtain->set_active(true);
    }
    game_object().set_active(false);
}
