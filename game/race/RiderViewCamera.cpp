/*
 * Places the view from the bicycle's drawn pose in late_update, using the horizontal part of its
 * forward direction. Without a spawner or a player the camera stays where it was.
 */
#include "game/race/RiderViewCamera.h"

#include "engine/core/Transform.h"
#include "engine/physics/PoseInterpolator.h"
#include "game/race/PlayerSpawner.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

void RiderViewCamera::late_update() {
    const PlayerSpawner* spawner = PlayerSpawner::instance.get();
    const eng::Transform* bicycle = spawner ? spawner->player() : nullptr;
    if (bicycle == nullptr) {
        return;
    }
    // The eye rides with the bicycle as it is drawn this frame.
    const eng::DrawnPose drawn = eng::drawn_pose(world(), *bicycle);
    glm::vec3 ahead = drawn.forward();
    ahead.y = 0.0f;
    const float length = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
    // A bicycle pointing straight up or down has next to no horizontal direction, and dividing by
    // a length near 0 would give a useless heading, so +z stands in.
    ahead = length > 1e-4f ? ahead / length : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::quat heading = glm::angleAxis(std::atan2(ahead.x, ahead.z), glm::vec3(0, 1, 0));
    const glm::quat tilt = glm::angleAxis(glm::radians(pitchDown), glm::vec3(1, 0, 0));
    transform().set_position(drawn.position + glm::vec3(0.0f, eyeHeight, 0.0f) +
                             ahead * eyeForward);
    // The tilt acts first and the heading then turns it; swapped, a heading of 90 degrees would
    // make the view roll instead of tipping down.
    transform().set_rotation(heading * tilt);
}
