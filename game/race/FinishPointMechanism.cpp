#include "game/race/FinishPointMechanism.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/progress/MConstants.h"
#include "game/race/FinishLineController.h"
#include "game/race/HudMenuManager.h"
#include "game/race/LapCheckPoints.h"
#include "game/race/LevelsManager.h"
#include "game/race/RaceTags.h"
#include "packages/aicar/AICarController.h"

void FinishPointMechanism::on_trigger_enter(eng::Collider& other) {
    if (isfinishLineCorectChecker) {
        if (RaceTags::Is(other, RaceTags::PlayerCollider)) {
            Check();
        }
        return;
    }
    if (RaceTags::Is(other, RaceTags::PlayerCollider)) {
        CountPlayerLap();
    } else if (RaceTags::Is(other, RaceTags::AICarCollider)) {
        CountOpponentLap(other);
    }
}

void FinishPointMechanism::Check() {
    // With checkpoints on the lap, the crossing is valid only once all of them are passed
    // since the last counted lap; the crossing that starts the first lap needs none.
    const LevelsManager* manager = LevelsManager::instance.get();
    const LapCheckPoints* lap = LapCheckPoints::instance.get();
    if (lap != nullptr && manager != nullptr && manager->PlayerLaps > 0 && !lap->LapDone()) {
        return;
    }
    if (FinishLineController* guard = FinishLineController::instance.get()) {
        guard->isValidFinishLineCrossing = true;
    }
    if (eng::GameObject* barrier = hurdle.get()) {
        barrier->set_active(false);
    }
}

void FinishPointMechanism::CountPlayerLap() {
    FinishLineController* guard = FinishLineController::instance.get();
    LevelsManager* manager = LevelsManager::instance.get();
    if (guard == nullptr || manager == nullptr || !guard->isValidFinishLineCrossing) {
        return; // a crossing the checker has not validated does not count
    }
    guard->isValidFinishLineCrossing = false;
    ++manager->PlayerLaps;
    if (manager->PlayerLaps <= manager->currentLevelsNumbersOfLaps) {
        if (LapCheckPoints* lap = LapCheckPoints::instance.get()) {
            lap->NextLap();
        }
        return;
    }
    manager->PlayerPosition = manager->totalVehicleReachedBeforePlayer + 1;
    manager->SetEndTime();
    // The finished lap race is won in first place and lost behind an opponent.
    MConstants::isPlayerWin = manager->PlayerPosition == 1;
    if (HudMenuManager* hud = HudMenuManager::instance.get()) {
        hud->GameOver();
    }
}

void FinishPointMechanism::CountOpponentLap(eng::Collider& other) {
    auto* car = other.game_object().get_component_in_parent<pkg::AICarController>();
    LevelsManager* manager = LevelsManager::instance.get();
    if (car == nullptr || manager == nullptr) {
        return;
    }
    ++car->currentLap;
    if (car->currentLap > manager->currentLevelsNumbersOfLaps) {
        ++manager->totalVehicleReachedBeforePlayer;
        car->inBrakeZone = true;
        car->endTime = static_cast<float>(time().time());
    }
}
