#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "packages/cameras/SmoothLookAt.h"

// A ramp's camera: shows the jump from beside the ramp from the moment the rider rolls in
// until the rider is back on the ground after the jump, and for at most 4 s. The view never
// touches the time scale: only the pause and revive prompts slow the game.
class RampController : public eng::Component {
public:
    // The ramp's camera object, and the look-at on it that follows the rider.
    eng::Handle<eng::GameObject> camera;
    eng::Handle<pkg::SmoothLookAt> smooth;

    void start() override;
    void fixed_update() override;

    // A second entry while the view shows ends it early.
    void SwitchCamera(eng::GameObject& other);
    void ResetCamera();

    bool showing() const { return isCameraSwitched; }

    // Seconds of game time the ramp view lasts at most (a rider who never takes off).
    static constexpr float ViewSeconds = 4.0f;
    // Metres above the height the rider rolled in at that count as in the air, and the
    // height back within which the rider has landed.
    static constexpr float TakeOffHeight = 0.5f;
    static constexpr float LandedHeight = 0.2f;

private:
    bool isCameraSwitched = false;
    eng::Handle<eng::Transform> rider_; // what the view follows
    float rolledInAt_ = 0.0f;           // the rider's height over the ground when it rolled in
    bool inAir_ = false;
};
