/*
 * Holds stick and trigger values twice: the setters write the reported ones at any time, and
 * begin_frame copies them to those the getters read, so a value cannot change within a frame.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float clamped(float value, float low, float high) {
    // std::clamp would hand NaN on, as both its comparisons are false.
    return std::isnan(value) ? 0.0f : std::clamp(value, low, high);
}

} // namespace

Gamepad::Axes Gamepad::clamped_axes(float steer, float throttle, float brake) {
    return {clamped(steer, -1.0f, 1.0f), clamped(throttle, 0.0f, 1.0f), clamped(brake, 0.0f, 1.0f)};
}

void Gamepad::set_axes(float steer, float throttle, float brake) {
    const Axes a = clamped_axes(steer, throttle, brake);
    reported_steer_ = a.steer;
    reported_throttle_ = a.throttle;
    reported_brake_ = a.brake;
}

void Gamepad::set_connected(int count) {
    reported_connected_ = std::max(count, 0);
}

void Gamepad::begin_frame(World& /*world*/) {
    connected_ = reported_connected_;
    // The reported values are cleared as well, so old ones do not return on reconnecting.
    if (connected_ == 0) {
        // An unplugged controller must not leave the bike pedalling.
        reported_steer_ = reported_throttle_ = reported_brake_ = 0.0f;
    }
    steer_ = reported_steer_;
    throttle_ = reported_throttle_;
    brake_ = reported_brake_;
}

} // namespace eng
