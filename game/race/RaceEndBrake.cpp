/*
 * Overrides the rider's controls and takes speed off the bicycle while MConstants::isGameOver is
 * set. Both callbacks write the brake into the shared controlHub, but only the fixed step changes
 * the body's velocity.
 */
#include "game/race/RaceEndBrake.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/progress/MConstants.h"
#include "game/race/PlayerSpawner.h"
#include "game/rider/controlHub.h"

#include <glm/geometric.hpp>

#include <algorithm>

// After the touch buttons wrote the hub this frame, so the next steps ride on the brake.
void RaceEndBrake::late_update() {
    HoldBrake();
}

void RaceEndBrake::fixed_update() {
    if (!MConstants::isGameOver) {
        return;
    }
    HoldBrake();
    const PlayerSpawner* spawner = PlayerSpawner::instance.get();
    eng::Transform* bicycle = spawner ? spawner->player() : nullptr;
    auto* body = bicycle ? bicycle->game_object().get_component<eng::Rigidbody>() : nullptr;
    if (body == nullptr || body->is_kinematic()) {
        return;
    }
    glm::vec3 velocity = body->linear_velocity();
    // Height is left out, so a bicycle in the air keeps falling normally.
    const glm::vec2 ground{velocity.x, velocity.z};
    const float speed = glm::length(ground);
    // Also guards the division by speed below.
    if (speed <= 0.0f) {
        return;
    }
    // At 10 m/s with a step of 0.02 s, 0.16 is shed and the velocity is scaled by 0.984. The floor
    // of 0 stops the last step from reversing the bicycle.
    const float slower = std::max(0.0f, speed - deceleration * time().delta_time());
    const glm::vec2 kept = ground * (slower / speed);
    velocity.x = kept.x;
    velocity.z = kept.y;
    body->set_linear_velocity(velocity);
}

void RaceEndBrake::HoldBrake() const {
    controlHub* hub = controlHub::Instance.get();
    if (hub == nullptr || !MConstants::isGameOver) {
        return;
    }
    hub->Vertical = 0.0f;
    hub->rearBrakeOn = true;
}
