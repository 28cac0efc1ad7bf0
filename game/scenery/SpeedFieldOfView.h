#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

class FieldOfViewWithTime;

// Widens a camera's view as the ridden bicycle gathers speed, so speed is felt: nothing
// below `fromSpeed`, all of `widening` from `fullSpeed` on, on a smooth curve between, and
// eased over time so a bump in the speed never twitches the picture. It reads the
// bicycle's speed read-out (pkg::BicycleController::bikeSpeed), each frame after the
// updates, and sets the camera's field of view to its base plus the widening. The base is
// `baseFieldOfView`, or, while `zoom` runs, that zoom's current field of view: the two
// effects add up instead of fighting over the camera.
class SpeedFieldOfView : public eng::Component {
public:
    // The camera to widen; without one nothing happens.
    eng::Handle<eng::Camera> camera;
    // A zoom on the same camera whose field of view is the base while it is enabled.
    eng::Handle<FieldOfViewWithTime> zoom;
    // Field of view at rest, degrees. Default 60.
    float baseFieldOfView = 60.0f;
    // Degrees added at full speed. Default 14.
    float widening = 14.0f;
    // Speeds, km/h: where the widening begins and where it is full. Defaults 12 and 50.
    float fromSpeed = 12.0f;
    float fullSpeed = 50.0f;
    // How quickly the view follows the speed, 1/s. Default 3.
    float rate = 3.0f;

    void on_enable() override { widened_ = 0.0f; }
    void late_update() override;

    // The degrees added now.
    float widened() const { return widened_; }
    // The widening the speed asks for, degrees, before easing.
    float wanted(float speed_kmh) const;

private:
    float widened_ = 0.0f;
};
