/*
 * Hands the entering object to the ramp's controller if it is tagged PlayerCollider; the bicycle's
 * root tag, Player, does not count here.
 */
#include "game/race/RampTrigger.h"

#include "game/race/RaceTags.h"
#include "game/race/RampController.h"

void RampTrigger::on_trigger_enter(eng::Collider& other) {
    if (!RaceTags::Is(other, RaceTags::PlayerCollider)) {
        return;
    }
    if (RampController* controller = ramp.get()) {
        controller->SwitchCamera(other.game_object());
    }
}
