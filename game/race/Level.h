#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "packages/aicar/AICarController.h"

#include <vector>

// One level of the race scene: its race parameters, the player's start point, its intro
// and story cameras and its AI opponents. Inactive until the level manager picks it.
class Level : public eng::Component {
public:
    // The level's opponents.
    std::vector<eng::Handle<pkg::AICarController>> smartCarList;
    // The player's start point (position and rotation) in level mode.
    eng::Handle<eng::GameObject> LastKnownPosition;
    // The intro cameras.
    std::vector<eng::Handle<eng::GameObject>> CamerasList;
    // Opponents' race durations in seconds, ascending; built by setTimesList.
    std::vector<float> timesList;
    // The clock counts down from `time` (level mode).
    bool isTimedMission = false;
    // Reaching the end of the allowance wins instead of losing.
    bool isSurvivalMission = false;
    // The time allowance in seconds, also the reference of the star rating; > 0.
    float time = 120.0f;
    // Shown with the mission information before the race; optional.
    eng::Handle<eng::GameObject> storyCamera;

    // Opponents are switched off when the save record's mode says so.
    void on_enable() override;

    // Shows intro camera `index` (1-based) alone.
    void ActiveCamera(int index);
    // Hides the intro cameras and starts the opponents one after another, 1.5 s apart.
    void DeActiveCameras();
    // Enables the next opponent.
    void activeCars();
    void setTimesList();

    // Seconds between two opponents' starts.
    static constexpr float CarStartInterval = 1.5f;

private:
    int index = 0;
};
