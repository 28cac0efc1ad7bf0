/*
 * Switches on the one level object the race will use, picks a sky, and publishes itself through a
 * static handle so that other race components can look levels up by number. awake makes these
 * choices from the mode and level number in MConstants, so both must be set before the scene
 * opens. The story camera methods go through the same lookup as awake, where a null level simply
 * means there is nothing to show.
 */
#include "game/race/LevelsManager.h"

#include "engine/app/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/ads/AdsManager.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerDataController.h"
#include "game/race/Level.h"
#include "packages/aicar/AICarController.h"

#include <string>

eng::Handle<LevelsManager> LevelsManager::instance;

Level* LevelsManager::NumberedLevel(int number) const {
    // The range is tested before the subtraction, because number 0 would wrap round to a huge
    // index. With 5 levels, 1 to 5 pass, and 5 reads element 4.
    if (number < 1 || static_cast<std::size_t>(number) > Levels.size()) {
        return nullptr;
    }
    return Levels[static_cast<std::size_t>(number) - 1].get();
}

void LevelsManager::awake() {
    instance = this;
    // The opponents raise their top speed by the player's rank when they first start.
    if (const PlayerDataController* store = PlayerDataController::Instance.get();
        store != nullptr && store->playerData) {
        // Set before a level is activated below, so the rank is in place when its opponents start.
        pkg::AICarController::playerRank = store->playerData->Rank;
    }
    if (MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL) {
        if (Level* level = NumberedLevel(MConstants::CurrentLevelNumber)) {
            level->game_object().set_active(true);
        } else {
            world().log().warning("race scene: level " +
                                  std::to_string(MConstants::CurrentLevelNumber) +
                                  " is not available; nothing to ride");
        }
    } else if (eng::GameObject* free = freeModeLevel.get()) {
        free->set_active(true);
    }
    if (skyMats.empty()) {
        return;
    }
    auto* random = world().system<eng::Random>();
    // k is used directly as an index: with 3 skies it must be 0, 1 or 2. Without a random source
    // the first sky is taken.
    const int k = random ? random->range(0, static_cast<int>(skyMats.size())) : 0;
    if (auto* look = world().system<eng::RenderSettings>()) {
        look->skybox = skyMats[static_cast<std::size_t>(k)];
    }
}

void LevelsManager::start() {
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->RemoveBanner();
    }
}

bool LevelsManager::ShowStoryCamera() {
    const Level* level = NumberedLevel(MConstants::CurrentLevelNumber);
    eng::GameObject* camera = level ? level->storyCamera.get() : nullptr;
    if (camera == nullptr) {
        return false;
    }
    camera->set_active(true);
    return true;
}

void LevelsManager::HideStoryCamera() {
    const Level* level = NumberedLevel(MConstants::CurrentLevelNumber);
    if (eng::GameObject* camera = level ? level->storyCamera.get() : nullptr) {
        camera->set_active(false);
    }
}

void LevelsManager::SetStartTime() {
    startTime = static_cast<float>(time().time());
}

void LevelsManager::SetEndTime() {
    endTime = static_cast<float>(time().time());
}
