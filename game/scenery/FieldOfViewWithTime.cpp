/*
 * Resets the camera's field of view on enabling, then narrows it each physics step.
 */
#include "game/scenery/FieldOfViewWithTime.h"

#include "engine/core/Time.h"

#include <algorithm>

void FieldOfViewWithTime::on_enable() {
    currentFieldOfView = StartFielOfView;
    if (eng::Camera* cam = camera.get()) {
        cam->field_of_view = currentFieldOfView;
    }
}

void FieldOfViewWithTime::fixed_update() {
    if (eng::Camera* cam = camera.get()) {
        // From 60 this takes two seconds; a start below 20 jumps up to 20.
        currentFieldOfView = std::max(currentFieldOfView - 20.0f * time().delta_time(), 20.0f);
        cam->field_of_view = currentFieldOfView;
    }
}
