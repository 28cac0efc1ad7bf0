#include "game/race/LapReadout.h"

#include "game/race/FinishLineController.h"
#include "game/race/LevelsManager.h"

#include <algorithm>

std::string LapReadout::Format(int crossings, int laps) {
    const int shown = std::clamp(crossings, 1, std::max(laps, 1));
    return "LAP " + std::to_string(shown) + " / " + std::to_string(laps);
}

void LapReadout::start() {
    // Only a level with a lap line has laps to count (the level is chosen before this starts).
    if (!FinishLineController::instance) {
        game_object().set_active(false);
    }
}

void LapReadout::update() {
    const LevelsManager* manager = LevelsManager::instance.get();
    eng::Text* text = label.get();
    if (manager != nullptr && text != nullptr) {
        text->text = Format(manager->PlayerLaps, manager->currentLevelsNumbersOfLaps);
    }
}
