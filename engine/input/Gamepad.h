#pragma once
#include "engine/core/WorldSystem.h"

namespace eng {

// The analogue part of the game controllers, as one frame sees it. Controller buttons
// (the triggers' too, held past trigger_press) are Input's; the stick and triggers'
// values arrive here.
// The backend reports between frames; the values take effect at the start of the next
// frame, like keys. With several controllers connected, the last one moved wins.
class Gamepad final : public WorldSystem {
public:
    // Reporting, from the backend or a test. Values are clamped (see clamped_axes).
    void set_axes(float steer, float throttle, float brake);
    // The values set_axes keeps: steer -1 (left) .. 1 (right), throttle and brake 0 .. 1;
    // NaN counts as 0.
    struct Axes {
        float steer, throttle, brake;
    };
    static Axes clamped_axes(float steer, float throttle, float brake);
    void set_connected(int count);

    // Reading, during a frame.
    float steer() const { return steer_; }
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    // Controllers plugged in now; 0 when none (the values then read 0).
    int connected() const { return connected_; }

    void begin_frame(World& world) override;

private:
    float steer_ = 0.0f, throttle_ = 0.0f, brake_ = 0.0f;
    float reported_steer_ = 0.0f, reported_throttle_ = 0.0f, reported_brake_ = 0.0f;
    int connected_ = 0, reported_connected_ = 0;
};

} // namespace eng
