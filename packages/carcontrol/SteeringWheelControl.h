#pragma once
#include "engine/core/Component.h"

#include <optional>

namespace pkg {

// The on-screen steering wheel, on the wheel control's object (which carries an eng::Button,
// so a finger can take hold of it). While held, the wheel turns with the finger about its
// centre, as far as `maximumSteeringAngle` each way; let go, it returns to the middle at
// `wheelReleasedSpeed`. Its object turns with it, so the picture shows the wheel's angle.
//
// Keys or a stick turn it through `turnInput` while no finger holds it. `value` is what the
// driving buttons read: -1 (full left) .. 1 (full right). A test may write `angle` instead.
class SteeringWheelControl : public eng::Component {
public:
    // Degrees each way from the middle; default 200 (a little over half a turn).
    float maximumSteeringAngle = 200.0f;
    // Degrees per second back to the middle once let go; default 400.
    float wheelReleasedSpeed = 400.0f;
    // A finger closer to the centre than this (reference pixels) has no direction to
    // turn by; the wheel keeps its angle until the finger moves out again.
    float deadRadius = 10.0f;
    // -1 .. 1 from keys or a stick: with no finger on the wheel it turns towards this share
    // of the full turn at `keyTurnSpeed` degrees per second; 0 lets it spring back.
    float turnInput = 0.0f;
    float keyTurnSpeed = 500.0f;

    // Degrees, clockwise (to the right) positive.
    float angle = 0.0f;
    float value = 0.0f;

    void update() override;
    void on_disable() override;

private:
    // Where the finger holding the wheel is, or nothing when no finger holds it.
    std::optional<float> fingerAngle() const;
    void showAngle();

    std::optional<float> grabAngle_; // the finger's angle last frame, while it holds
};

} // namespace pkg
