/*
 * Turns the bicycle's state, a target and an optional following point into held controls, judging
 * direction and distance on the ground plane only.
 */
#include "app/AutopilotDriver.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace {

// A vector with almost no flat length becomes zero, which avoids dividing by nearly nothing.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : glm::vec3(0.0f);
}

} // namespace

float AutopilotDriver::HeadingError(const Bicycle& bicycle, glm::vec3 target) {
    const glm::vec3 to = Flat(target - bicycle.position);
    const glm::vec3 ahead = Flat(bicycle.forward);
    // With +z ahead and +x to the right, a target on the right gives a positive error.
    return std::atan2(glm::cross(ahead, to).y, glm::dot(ahead, to));
}

AutopilotDriver::Controls AutopilotDriver::Drive(const Bicycle& bicycle, glm::vec3 target,
                                                 std::optional<glm::vec3> after) const {
    Controls c;
    const float wanted = std::clamp(HeadingError(bicycle, target) * steer_gain, -1.0f, 1.0f);
    // An error of 0.2 rad wants 0.5: right is held below 0.45, left above 0.55, neither in
    // between.
    c.right = bicycle.steer < wanted - steer_band;
    c.left = bicycle.steer > wanted + steer_band;

    const glm::vec3 p = bicycle.position;
    const float near = glm::distance(glm::vec2(p.x, p.z), glm::vec2(target.x, target.z));
    bool sharp = false;
    if (after) {
        const glm::vec3 in = Flat(target - p);
        const glm::vec3 out = Flat(*after - target);
        sharp = glm::dot(in, out) < 0.7f; // over 45 degrees
    }
    const float kmh = near < slow_radius && sharp ? turn_kmh : cruise_kmh;
    // At the cruising speed, gas ends at 26 km/h and braking starts above 30; between them the
    // bicycle coasts.
    c.gas = bicycle.speed_kmh < kmh;
    c.brake = bicycle.speed_kmh > kmh + 4.0f;
    return c;
}
