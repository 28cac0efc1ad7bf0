/*
 * Orbit and Zoom only change the angles and the distance; late_update then limits them and places
 * the camera around the target as drawn this frame.
 */
#include "packages/cameras/OrbitCamera.h"

#include "engine/core/Time.h"
#include "engine/physics/PoseInterpolator.h"

#include <algorithm>
#include <cmath>

namespace pkg {

void OrbitCamera::Orbit(float dx, float dy) {
    yaw += dx * xSpeed;
    pitch = std::clamp(pitch - dy * ySpeed, yMinLimit, yMaxLimit);
    dragged_ = true;
}

void OrbitCamera::Zoom(float amount) {
    distance = std::clamp(distance - amount * zoomSpeed, minDistance, maxDistance);
}

void OrbitCamera::late_update() {
    const eng::Transform* centre = target.get();
    if (!centre) {
        return;
    }
    if (!dragged_) {
        yaw += autoRotateSpeed * time().delta_time();
    }
    // Cleared once read, so auto-rotation resumes on the first frame without a new Orbit call.
    dragged_ = false;
    yaw = std::fmod(yaw, 360.0f);
    // Limited again here because the public fields can be set without going through Orbit or Zoom.
    pitch = std::clamp(pitch, yMinLimit, yMaxLimit);
    distance = std::clamp(distance, minDistance, maxDistance);
    const float y = glm::radians(yaw);
    const float p = glm::radians(pitch);
    // A unit vector: yaw 0 and pitch 0 put the camera on the target's +z side.
    const glm::vec3 offset{std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
    const glm::vec3 middle = eng::drawn_pose(world(), *centre).position;
    eng::Transform& own = transform();
    own.set_position(middle + offset * distance);
    own.look_at(middle);
}

} // namespace pkg
