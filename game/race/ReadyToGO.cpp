/*
 * Holds the race back or makes it live through MConstants::isGameStarted, which the race timer
 * checks before it counts. start disables the driving buttons, then either leaves the mission
 * panel open or goes straight to StartGame, which runs through readyToGo to Counter, where the
 * buttons come back.
 */
#include "game/race/ReadyToGO.h"

#include "game/progress/MConstants.h"
#include "game/race/LevelsManager.h"
#include "game/rider/MobileButtons.h"

namespace {

void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) {
        o->set_active(active);
    }
}

} // namespace

void ReadyToGO::start() {
    if (MobileButtons* buttons = rcMobileButton.get()) {
        buttons->disableControlles();
        buttons->set_enabled(false);
    }
    LevelsManager* manager = LevelsManager::instance.get();
    // ShowStoryCamera is called in whatever mode is running; outside level mode the race goes on
    // to StartGame, whose HideStoryCamera takes the story view back.
    const bool story = manager != nullptr && manager->ShowStoryCamera();
    if (story && MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL) {
        MConstants::isGameStarted = false;
        SetActive(MissionInfo, true);
        return;
    }
    StartGame();
}

void ReadyToGO::StartGame() {
    MConstants::isGameStarted = true;
    SetActive(MissionInfo, false);
    if (LevelsManager* manager = LevelsManager::instance.get()) {
        manager->HideStoryCamera();
    }
    readyToGo();
}

void ReadyToGO::readyToGo() {
    SetActive(blackImage, true);
    Counter();
}

void ReadyToGO::Counter() {
    for (const auto& text : TextArray) {
        SetActive(text, false);
    }
    if (MobileButtons* buttons = rcMobileButton.get()) {
        buttons->set_enabled(true);
        buttons->enableControlles();
    }
    SetActive(blackImage, false);
}
