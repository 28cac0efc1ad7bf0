/*
 * Turns an environment number into a scene name, checks that a scene is registered before loading
 * it, and brings the listener's volume back. EnvironmentScene answers null for an unknown number,
 * so a caller tests the pointer before passing the name to Load, which takes a reference.
 */
#include "game/race/RaceScenes.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerDataController.h"

namespace RaceScenes {

const std::string* EnvironmentScene(int environment) {
    switch (environment) {
    case 1:
        return &MConstants::Env_1;
    case 2:
        return &MConstants::Env_2;
    case 3:
        return &MConstants::Env_3;
    default:
        return nullptr;
    }
}

void Load(eng::World& world, const std::string& scene) {
    if (!world.scenes().has(scene)) {
        world.log().error("cannot load scene \"" + scene + "\": this program has no such scene");
        return;
    }
    world.scenes().load(scene);
}

// Without a store or its player data the volume is left as it was.
void RestoreSound() {
    const PlayerDataController* store = PlayerDataController::Instance.get();
    if (store != nullptr && store->playerData && store->playerData->isSoundOn) {
        eng::AudioListener::set_volume(1.0f);
    }
}

} // namespace RaceScenes
