#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

// Zooms a camera in from `StartFielOfView` at 20 degrees per second of game time, down to
// 20 degrees, starting over each time the component is enabled.
class FieldOfViewWithTime : public eng::Component {
public:
    // Field of view when enabled, degrees. Default 60.
    float StartFielOfView = 60.0f;
    // The camera to zoom; without one nothing happens.
    eng::Handle<eng::Camera> camera;

    void on_enable() override;
    void fixed_update() override;

    // Where the zoom is now, degrees.
    float CurrentFieldOfView() const { return currentFieldOfView; }

private:
    float currentFieldOfView = 60.0f; // degrees
};
