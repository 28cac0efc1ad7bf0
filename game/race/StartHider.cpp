/*
 * Switches its own object off when a collider tagged PlayerCollider enters.
 */
#include "game/race/StartHider.h"

#include "engine/core/GameObject.h"
#include "game/race/RaceTags.h"

void StartHider::on_trigger_enter(eng::Collider& other) {
    if (RaceTags::Is(other, RaceTags::PlayerCollider)) {
        game_object().set_active(false);
    }
}
