#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

#include <vector>

class Level;

// Activates the one level of the race scene that is played (the numbered level in level
// mode, the free-ride level in free mode), draws the sky, and is where the race components
// find the live level, the laps and the race times.
class LevelsManager : public eng::Component {
public:
    static eng::Handle<LevelsManager> instance;

    // The scene's levels: level number N is element N - 1. An empty slot is a level the
    // scene could not build (its file was refused).
    std::vector<eng::Handle<Level>> Levels;
    // Laps to drive; a racer has finished when its lap count becomes greater than this.
    int currentLevelsNumbersOfLaps = 2;
    // Opponents that finished before the player, the player's place (1-based) and laps.
    int totalVehicleReachedBeforePlayer = 0;
    int PlayerPosition = 0;
    int PlayerLaps = 0;
    // Game time (seconds) when SetStartTime / SetEndTime ran.
    float startTime = 0.0f;
    float endTime = 0.0f;
    // The level object of free mode and the player's start point there.
    eng::Handle<eng::GameObject> freeModeLevel;
    eng::Handle<eng::GameObject> freeModeSpawnPoint;
    // Put on the checkpoint to reach next.
    eng::MaterialRef greenCheckPointMaterial;
    // Skies to draw from; with none the scene keeps its default sky.
    std::vector<eng::MaterialRef> skyMats;

    void awake() override;
    void start() override;

    // Shows the story camera of the level numbered CurrentLevelNumber (also in free mode)
    // and says whether it has one.
    bool ShowStoryCamera();
    void HideStoryCamera();
    void SetStartTime();
    void SetEndTime();

    // The level numbered `number`, or nullptr for a number outside the list or a level
    // the scene could not build.
    Level* NumberedLevel(int number) const;
};
