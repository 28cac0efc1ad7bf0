/*
 * Ends the race when the player enters the line without a valid crossing, and hides the cylinder
 * when the crossing is valid. The flag that decides is set and cleared by FinishPointMechanism
 * through the static instance.
 */
#include "game/race/FinishLineController.h"

#include "engine/core/World.h"
#include "game/progress/MConstants.h"
#include "game/race/ExplosionController.h"
#include "game/race/HudMenuManager.h"
#include "game/race/RaceTags.h"

eng::Handle<FinishLineController> FinishLineController::instance;

void FinishLineController::awake() {
    instance = this;
}

void FinishLineController::on_trigger_enter(eng::Collider& other) {
    if (!RaceTags::Is(other, RaceTags::PlayerCollider) || isValidFinishLineCrossing) {
        return;
    }
    // The wait before game over is 1, or 5 when there is an explosion to show.
    float delay = 1.0f;
    if (auto* explosion = world().find_component<ExplosionController>()) {
        explosion->Explode();
        delay = 5.0f;
    }
    // Set before gameOver runs, because the results screen reads it on opening.
    MConstants::isPlayerWin = false;
    invoke(&FinishLineController::gameOver, delay);
}

// The guard does not wait after the player arrives: the cylinder goes at once.
void FinishLineController::on_trigger_stay(eng::Collider& other) {
    if (!RaceTags::Is(other, RaceTags::PlayerCollider) || !isValidFinishLineCrossing) {
        return;
    }
    if (eng::GameObject* shown = cylinder.get()) {
        shown->set_active(false);
    }
}

void FinishLineController::gameOver() {
    if (HudMenuManager* hud = HudMenuManager::instance.get()) {
        hud->GameOver();
    }
}
