/*
 * Copies the selected bicycle into the scene at the start point, hands its transform to the
 * cameras and keeps it for later resets. start takes the selection from the save record and calls
 * Spawn, which registers the start point with CheckPointController as the first reset point.
 * ResetCar later goes through PlaceAtResetPoint, which reads whatever point the registry holds at
 * that moment. LevelsManager must have run awake before Spawn, which finds the start point through
 * its static handle.
 */
#include "game/race/PlayerSpawner.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/ads/AdsManager.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerDataController.h"
#include "game/race/CheckPointController.h"
#include "game/race/HudMenuManager.h"
#include "game/race/Level.h"
#include "game/race/LevelsManager.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/carcontrol/CarSettings.h"

#include <string>

eng::Handle<PlayerSpawner> PlayerSpawner::instance;

namespace {

// The defaults, the origin and the identity rotation (glm::quat takes w first), are what Spawn
// uses when no start point is found.
struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Takes a start point: its placement is remembered, the object hidden, and it becomes
// the reset point.
void TakeStartPoint(eng::GameObject& point, Placement& placement) {
    placement.position = point.transform().position();
    placement.rotation = point.transform().rotation();
    // The hidden object still works as a reset point, since PlaceAtResetPoint only reads its
    // transform.
    point.set_active(false);
    if (CheckPointController* registry = CheckPointController::instance.get()) {
        registry->setResetPoint(&point);
    }
}

void SetAnimatorEnabled(const eng::Handle<eng::GameObject>& button, bool enabled) {
    eng::GameObject* object = button.get();
    if (auto* animator = object ? object->get_component<eng::Animator>() : nullptr) {
        animator->set_enabled(enabled);
    }
}

// The save record's entry of the vehicle at `index`, when it has one with stats.
const PlayerCar* RecordedCar(std::size_t index) {
    const PlayerDataController* store = PlayerDataController::Instance.get();
    if (store == nullptr || !store->playerData || !store->playerData->CarsList) {
        return nullptr;
    }
    const RecordList<PlayerCar>& cars = *store->playerData->CarsList;
    // The bounds test must come first, as it guards the read of the entry. A speed of 0 counts as
    // an entry without stats.
    return index < cars.Count() && cars[index].Speed > 0.0f ? &cars[index] : nullptr;
}

} // namespace

void PlayerSpawner::awake() {
    instance = this;
}

void PlayerSpawner::start() {
    const PlayerDataController* store = PlayerDataController::Instance.get();
    if (store != nullptr && store->playerData) {
        // The record numbers vehicles from 1, so vehicle 3 becomes element 2. A recorded 0 gives
        // -1, which Spawn catches.
        selectedCarIndex = store->playerData->CurrentSelectedVehicle - 1;
    }
    pkg::CarSettings::behaviorType = pkg::BehaviorType::Simulator;
    Spawn();
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->RequestBanner();
        ads->RequestInterstitial();
    }
}

void PlayerSpawner::Spawn() {
    Placement start;
    const LevelsManager* manager = LevelsManager::instance.get();
    const Level* level = manager ? manager->NumberedLevel(MConstants::CurrentLevelNumber) : nullptr;
    if (eng::GameObject* point = level ? level->LastKnownPosition.get() : nullptr) {
        TakeStartPoint(*point, start);
    }
    // Runs after the level's own point was taken, so in free mode the free start replaces both the
    // placement and the reset point, while the level's point stays hidden.
    if (MConstants::CurrentGameMode == MConstants::GAME_MODES::FREE && manager != nullptr) {
        if (eng::GameObject* point = manager->freeModeSpawnPoint.get()) {
            TakeStartPoint(*point, start);
        }
    }
    // A vehicle number the scene has no bicycle for rides the first one rather than none.
    std::size_t index = static_cast<std::size_t>(selectedCarIndex);
    // Only the local index falls back to 0; selectedCarIndex keeps the value it had.
    if (selectedCarIndex < 0 || index >= selectableVehicles.size()) {
        world().log().warning("spawner: no bicycle for vehicle " +
                              std::to_string(selectedCarIndex + 1) + "; riding vehicle 1");
        index = 0;
    }
    const eng::GameObject* original =
        index < selectableVehicles.size() ? selectableVehicles[index].get() : nullptr;
    // Reached with an empty list or an empty slot. playerTransform then stays unset, so player()
    // returns nullptr and resets do nothing.
    if (original == nullptr) {
        return;
    }
    eng::GameObject& bicycle = world().instantiate(*original);
    // Placed one unit above the point, so a start at height 10 puts the bicycle at 11 and it
    // settles onto the ground. Position and rotation are set before the object is activated.
    bicycle.transform().set_position(start.position + glm::vec3(0.0f, 1.0f, 0.0f));
    bicycle.transform().set_rotation(start.rotation);
    bicycle.set_active(true);
    if (pkg::FollowTarget* follower = PlayerFollower.get()) {
        follower->target = bicycle.transform();
        follower->set_enabled(true);
        follower->SnapToTarget();
    }
    if (pkg::CameraSwitcher* cameras = camSwitch.get()) {
        cameras->cameraTarget = bicycle.transform();
    }
    playerTransform = bicycle.transform();
    // The scene's binding of the bicycle's crash to one hit of damage.
    if (auto* ride = bicycle.get_component<pkg::BicycleController>()) {
        // Looked up with the index after the fallback, so the stats belong to the bicycle actually
        // ridden. Without a usable entry the bicycle keeps its own.
        if (const PlayerCar* car = RecordedCar(index)) {
            ride->SetStats({car->Speed, car->Acceleration, car->Control}); // upgrades included
        }
        ride->onCrash.add_listener(*this, [] {
            // The HUD is looked up at each crash rather than captured here, so it need not exist
            // yet when the bicycle spawns.
            if (HudMenuManager* hud = HudMenuManager::instance.get()) {
                hud->doDamage();
            }
        });
    }
}

bool PlayerSpawner::PlaceAtResetPoint() {
    const CheckPointController* registry = CheckPointController::instance.get();
    const eng::GameObject* point = registry ? registry->resetPoint.get() : nullptr;
    eng::Transform* bicycle = playerTransform.get();
    // Nothing has been changed up to here, so a false result leaves the bicycle as it was.
    if (point == nullptr || bicycle == nullptr) {
        return false;
    }
    // Clears the speed of the fall, which would otherwise carry the bicycle away from the reset
    // point.
    if (auto* body = bicycle->game_object().get_component<eng::Rigidbody>()) {
        body->set_linear_velocity(glm::vec3(0.0f));
    }
    bicycle->set_rotation(point->transform().rotation());
    bicycle->set_position(point->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    // The chase view comes along at once rather than flying up from where the rider fell.
    if (pkg::FollowTarget* follower = PlayerFollower.get()) {
        follower->SnapToTarget();
    }
    return true;
}

void PlayerSpawner::ResetCar() {
    if (!PlaceAtResetPoint()) {
        return;
    }
    SetAnimatorEnabled(resetBtn, false);
    ++countAd;
    AdsManager* ads = AdsManager::instance.get();
    // The count is raised first, so resets 3, 6, 9 and so on ask for an advertisement; a reset
    // that could not be done returned earlier and is not counted. The pause panel opens only if
    // ShowResetAd returns true.
    if (countAd % 3 == 0 && ads != nullptr && ads->ShowResetAd()) {
        PauseGame();
    }
}

void PlayerSpawner::PauseGame() {
    if (eng::GameObject* panel = PauseMenu.get()) {
        panel->set_active(true);
    }
}

void PlayerSpawner::switchVehicle(eng::GameObject& vehicle) {
    // Redirects the camera switcher alone; player() and PlayerFollower stay with the spawned
    // bicycle.
    if (pkg::CameraSwitcher* cameras = camSwitch.get()) {
        cameras->cameraTarget = vehicle.transform();
    }
}
