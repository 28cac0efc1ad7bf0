/*
 * Compares the followed body's vertical speed with the last frame's and turns a sudden stop of a
 * fall into a strength and a restarted clock. Each frame the fading strength scales two sines that
 * set the camera's local height and pitch, leaving the rig's own transform alone.
 */
#include "packages/cameras/LandingShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "packages/cameras/FollowTarget.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace pkg {

namespace {

const eng::Rigidbody* followed_body(const eng::GameObject& camera) {
    const auto* rig = camera.get_component_in_parent<FollowTarget>();
    const eng::Transform* target = rig ? rig->target.get() : nullptr;
    return target ? target->game_object().get_component_in_parent<eng::Rigidbody>() : nullptr;
}

} // namespace

float LandingShake::strength() const {
    if (since_ >= duration) {
        return 0.0f;
    }
    const float left = 1.0f - since_ / duration;
    // Squared, so the fade is quick at first: halfway through, a quarter of the strength is left.
    return strength_ * left * left;
}

void LandingShake::late_update() {
    const float dt = time().delta_time();
    since_ += dt;
    if (const eng::Rigidbody* body = followed_body(game_object())) {
        const float vertical = body->linear_velocity().y;
        const float stopped = vertical - fall_speed_;
        if (seen_ && fall_speed_ < 0.0f && stopped > hardLanding) {
            const float hard =
                std::clamp((stopped - hardLanding) / (hardest - hardLanding), 0.0f, 1.0f);
            // With the defaults, a fall of 8 m/s stopped dead gives hard 0.56 and strength 0.71.
            // strength() must be read before since_ is reset, so a lighter landing never weakens a
            // shake still running.
            strength_ = std::max(0.35f + 0.65f * hard, strength());
            since_ = 0.0f;
        }
        fall_speed_ = vertical;
        seen_ = true;
    }
    const float now = strength();
    // Two sines apart in pitch so the shake reads as a jolt, not a wobble.
    const float bob = std::sin(since_ * 2.0f * 3.14159265f * 11.0f);
    const float nod = std::sin(since_ * 2.0f * 3.14159265f * 7.0f + 1.0f);
    transform().set_local_position({0.0f, amplitude * now * bob, 0.0f});
    transform().set_local_rotation(
        glm::angleAxis(glm::radians(pitchDegrees * now * nod), glm::vec3(1.0f, 0.0f, 0.0f)));
}

void LandingShake::on_disable() {
    strength_ = 0.0f;
    // The first frame after enabling again then only records the speed instead of comparing it
    // with an old one.
    seen_ = false;
    transform().set_local_position(glm::vec3(0.0f));
    transform().set_local_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace pkg
