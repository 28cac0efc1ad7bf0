#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "packages/bicycle/CameraSwitcher.h"
#include "packages/cameras/FollowTarget.h"

#include <vector>

// Puts the chosen bicycle at the level's start when the scene opens, points the cameras
// at it, and later puts it back on the last checkpoint passed (the reset button). Every
// third reset offers an advertisement.
class PlayerSpawner : public eng::Component {
public:
    static eng::Handle<PlayerSpawner> instance;

    // The bicycles that can be ridden: element i is the save record's vehicle i + 1.
    std::vector<eng::Handle<eng::GameObject>> selectableVehicles;
    // Index into selectableVehicles of the one to spawn (the record's choice when there is
    // a record).
    int selectedCarIndex = 0;
    // A camera rig that follows the bicycle; optional.
    eng::Handle<pkg::FollowTarget> PlayerFollower;
    // The pause panel.
    eng::Handle<eng::GameObject> PauseMenu;
    // The bicycle package's camera switcher.
    eng::Handle<pkg::CameraSwitcher> camSwitch;
    // The on-screen reset button; its animator plays the attention animation. Optional.
    eng::Handle<eng::GameObject> resetBtn;

    void awake() override;
    void start() override;

    void Spawn();
    void ResetCar();
    // What a reset does to the bicycle, without the reset's advertisement count: stopped
    // and put on the last checkpoint passed, the chase view with it. False before the spawn.
    bool PlaceAtResetPoint();
    void PauseGame();
    void switchVehicle(eng::GameObject& vehicle);

    // The spawned bicycle's root, or nullptr before the spawn.
    eng::Transform* player() const { return playerTransform.get(); }
    int resets() const { return countAd; }

private:
    eng::Handle<eng::Transform> playerTransform;
    int countAd = 0;
};
