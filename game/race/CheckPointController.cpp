/*
 * Publishes the controller through a static handle when it awakes, and plays the pickup sound.
 */
#include "game/race/CheckPointController.h"

eng::Handle<CheckPointController> CheckPointController::instance;

void CheckPointController::awake() {
    instance = this;
}

void CheckPointController::PlayPickSound() {
    if (eng::AudioSource* sound = pickAudioSource.get()) {
        sound->play();
    }
}
