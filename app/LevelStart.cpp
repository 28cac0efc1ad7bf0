/*
 * Starts a numbered level's race from the save record, setting up the record and the race
 * constants before it asks for the race scene.
 */
#include "app/LevelStart.h"

#include "app/Autopilot.h"
#include "engine/core/World.h"
#include "game/menus/MenuAds.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerDataController.h"
#include "game/race/RaceSceneBuilder.h"

std::string StartChosenLevel(eng::World& world, int level) {
    PlayerDataController* store = PlayerDataController::Instance.get();
    if (store == nullptr || !store->playerData) {
        return "there is no save record to start level " + std::to_string(level) + " from";
    }
    PlayerDataSerializeable& record = *store->playerData;
    // Both refusals return before anything is written, so a locked level leaves the record, the
    // constants and the scene as they were.
    if (level > record.LastUnlockedLevel) {
        return Autopilot::LockedProblem(level);
    }
    record.currentSelectLevel = level;
    record.CurrentEnvironment = 1;
    MConstants::CurrentLevelNumber = level;
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    MenuAds::AddEvent("level_start", {{"level_index", std::to_string(level)}});
    world.scenes().load(RaceSceneBuilder::SceneName);
    return {};
}
