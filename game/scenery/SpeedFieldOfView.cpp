/*
 * Eases an extra angle towards the one the bicycle's speed calls for, then writes base plus extra
 * to the camera.
 */
#include "game/scenery/SpeedFieldOfView.h"

#include "engine/core/Time.h"
#include "game/scenery/FieldOfViewWithTime.h"
#include "packages/bicycle/BicycleController.h"

#include <algorithm>
#include <cmath>

float SpeedFieldOfView::wanted(float speed_kmh) const {
    // The floor avoids dividing by zero when both speeds are equal.
    const float span = std::max(fullSpeed - fromSpeed, 1e-3f);
    const float t = std::clamp((std::abs(speed_kmh) - fromSpeed) / span, 0.0f, 1.0f);
    // Smoothstep, flat at both ends. At 31 km/h the defaults give t = 0.5 and 7 degrees.
    return widening * t * t * (3.0f - 2.0f * t);
}

void SpeedFieldOfView::late_update() {
    eng::Camera* lens = camera.get();
    if (lens == nullptr) {
        return;
    }
    const float goal = wanted(pkg::BicycleController::bikeSpeed);
    // The exponential makes the easing independent of frame rate.
    widened_ += (goal - widened_) * (1.0f - std::exp(-rate * time().delta_time()));
    const FieldOfViewWithTime* running = zoom.get();
    const bool zooming = running != nullptr && running->enabled();
    lens->field_of_view = (zooming ? running->CurrentFieldOfView() : baseFieldOfView) + widened_;
}
