#include "packages/carcontrol/SteeringWheelControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pkg {

namespace {

constexpr float kDegrees = 57.29578f;

// The same turn in -180 .. 180: a finger crossing the left of the wheel goes on turning
// it rather than jumping a whole turn back.
float Wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}

} // namespace

std::optional<float> SteeringWheelControl::fingerAngle() const {
    const auto* button = game_object().get_component<eng::Button>();
    const auto* ui = world().system<eng::UiInput>();
    if (!button || !ui) {
        return std::nullopt;
    }
    const std::optional<glm::vec2> at = ui->pointer(*button);
    if (!at || glm::length(*at) < deadRadius) {
        return std::nullopt;
    }
    // The offset's y runs up the screen, so clockwise is the negative mathematical turn.
    return -std::atan2(at->y, at->x) * kDegrees;
}

void SteeringWheelControl::update() {
    const auto* button = game_object().get_component<eng::Button>();
    const auto* ui = world().system<eng::UiInput>();
    const bool held = button && ui && ui->is_pressed(*button);
    const std::optional<float> finger = fingerAngle();
    if (finger && grabAngle_) {
        angle = std::clamp(angle + Wrapped(*finger - *grabAngle_), -maximumSteeringAngle,
                           maximumSteeringAngle);
    }
    grabAngle_ = finger;
    if (!held) {
        const float turn = std::clamp(turnInput, -1.0f, 1.0f);
        const float target = turn * maximumSteeringAngle;
        const float step = (turn != 0.0f ? keyTurnSpeed : wheelReleasedSpeed) * time().delta_time();
        angle = angle > target ? std::max(target, angle - step) : std::min(target, angle + step);
    }
    value = maximumSteeringAngle > 0.0f ? angle / maximumSteeringAngle : 0.0f;
    showAngle();
}

void SteeringWheelControl::on_disable() {
    // A hidden wheel has no finger on it: it comes back in the middle.
    grabAngle_.reset();
    turnInput = 0.0f;
    angle = 0.0f;
    value = 0.0f;
    showAngle();
}

void SteeringWheelControl::showAngle() {
    transform().set_local_rotation(glm::angleAxis(-angle / kDegrees, glm::vec3(0.0f, 0.0f, 1.0f)));
}

} // namespace pkg
