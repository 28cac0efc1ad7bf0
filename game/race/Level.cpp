/*
 * Runs one level's cameras and opponents. Enabling the level drops the opponents if the save
 * record's mode is 1; later the intro cameras are shown by number, and hiding them schedules the
 * staggered starts. Those delayed calls share one running index, so each takes the next opponent
 * in the list.
 */
#include "game/race/Level.h"

#include "game/progress/PlayerDataController.h"

#include <algorithm>

namespace {

bool OpponentsOff() {
    const PlayerDataController* store = PlayerDataController::Instance.get();
    return store != nullptr && store->playerData && store->playerData->CurrentMode == 1;
}

} // namespace

void Level::on_enable() {
    if (!OpponentsOff()) {
        return;
    }
    for (const auto& car : smartCarList) {
        if (pkg::AICarController* opponent = car.get()) {
            opponent->game_object().set_active(false);
        }
    }
}

void Level::ActiveCamera(int index_1based) {
    for (const auto& camera : CamerasList) {
        if (eng::GameObject* object = camera.get()) {
            object->set_active(false);
        }
    }
    // Checked after the hiding above, so an index out of range leaves no intro camera on. Number 1
    // is list entry 0.
    if (index_1based < 1 || static_cast<std::size_t>(index_1based) > CamerasList.size()) {
        return;
    }
    if (eng::GameObject* shown = CamerasList[static_cast<std::size_t>(index_1based) - 1].get()) {
        shown->set_active(true);
    }
}

void Level::DeActiveCameras() {
    for (const auto& camera : CamerasList) {
        if (eng::GameObject* object = camera.get()) {
            object->set_active(false);
        }
    }
    // One delayed call per opponent; each enables the next one in the list.
    for (std::size_t j = 0; j < smartCarList.size(); ++j) {
        // Three opponents start after 0, 1.5 and 3 s.
        invoke(&Level::activeCars, static_cast<float>(j) * CarStartInterval);
    }
}

void Level::activeCars() {
    if (index >= 0 && static_cast<std::size_t>(index) < smartCarList.size()) {
        if (pkg::AICarController* car = smartCarList[static_cast<std::size_t>(index)].get()) {
            car->set_enabled(true);
        }
    }
    // Moves on even past a lost opponent, whose start slot then passes unused.
    ++index;
}

void Level::setTimesList() {
    timesList.clear();
    for (const auto& car : smartCarList) {
        if (const pkg::AICarController* opponent = car.get()) {
            timesList.push_back(opponent->endTime - opponent->startTime);
        }
    }
    std::sort(timesList.begin(), timesList.end());
}
