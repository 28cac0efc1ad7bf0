#include "game/race/RampController.h"

#include "engine/core/World.h"

void RampController::start() {
    if (eng::GameObject* view = camera.get()) {
        view->set_active(false);
    }
}

void RampController::SwitchCamera(eng::GameObject& other) {
    if (isCameraSwitched) {
        ResetCamera();
        return;
    }
    isCameraSwitched = true;
    if (eng::GameObject* view = camera.get()) {
        view->set_active(true);
    }
    if (pkg::SmoothLookAt* look = smooth.get()) {
        look->target = other.transform();
        look->set_enabled(true);
    }
    invoke(&RampController::ResetCamera, ViewSeconds);
}

void RampController::ResetCamera() {
    isCameraSwitched = false;
    world().time().set_time_scale(1.0f);
    if (eng::GameObject* view = camera.get()) {
        view->set_active(false);
    }
    if (pkg::SmoothLookAt* look = smooth.get()) {
        look->set_enabled(false);
    }
}
