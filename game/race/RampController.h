#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "packages/cameras/SmoothLookAt.h"

// A ramp's camera: shows the jump from beside the ramp for 4 s after the rider rolls in.
class RampController : public eng::Component {
public:
    // The ramp's camera object, and the look-at on it that follows the rider.
    eng::Handle<eng::GameObject> camera;
    eng::Handle<pkg::SmoothLookAt> smooth;

    void start() override;

    // A second entry while the view shows ends it early.
    void SwitchCamera(eng::GameObject& other);
    void ResetCamera();

    // Seconds of game time the ramp view lasts.
    static constexpr float ViewSeconds = 4.0f;

private:
    bool isCameraSwitched = false;
};
