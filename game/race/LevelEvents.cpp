/*
 * Polls the shared MConstants flags on update and turns their changes into single calls on Level
 * and LevelsManager, with the phase remembering which change was already handled.
 */
#include "game/race/LevelEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/progress/MConstants.h"
#include "game/race/Level.h"
#include "game/race/LevelsManager.h"

void LevelEvents::update() {
    Level* level = game_object().get_component<Level>();
    if (level == nullptr) {
        return;
    }
    switch (phase) {
    case Phase::Waiting: {
        if (MConstants::isGameStarted) {
            phase = Phase::Live;
            level->DeActiveCameras();
            if (LevelsManager* manager = LevelsManager::instance.get()) {
                manager->SetStartTime();
            }
            return;
        }
        if (level->CamerasList.empty() || secondsPerCamera <= 0.0f) {
            return;
        }
        // The story camera first, then each intro camera, then round again.
        waited += time().delta_time();
        const int views = static_cast<int>(level->CamerasList.size()) + 1;
        // With two intro cameras at 3 s a view, views is 3: 7 s waited gives view 2, and 9 s wraps
        // round to view 0.
        const int view = static_cast<int>(waited / secondsPerCamera) % views;
        if (view != shown) {
            shown = view;
            level->ActiveCamera(view); // 0 hides them all, leaving the story camera
        }
        return;
    }
    case Phase::Live:
        if (MConstants::isGameOver) {
            phase = Phase::Over;
            level->setTimesList();
        }
        return;
    case Phase::Over:
        if (!MConstants::isGameOver) {
            // Returning to Live, not Waiting, avoids a second SetStartTime, and the next game over
            // collects the times again.
            phase = Phase::Live; // revived
        }
        return;
    }
}
