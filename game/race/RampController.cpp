/*
 * Switches a ramp's camera on when the rider enters and off after the landing, judged by downward
 * raycasts on each physics step. SwitchCamera records the height at entry and arms a timed
 * ResetCamera. Until then fixed_update waits first for take-off, then for the return to the
 * ground, and calls ResetCamera itself, so whichever comes first ends the view.
 */
#include "game/race/RampController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <optional>

namespace {

// How far the static world lies below `point` (the rider's own colliders and anything else
// that moves are looked through), or nothing within reach.
std::optional<float> HeightOverGround(eng::World& world, glm::vec3 point) {
    auto* physics = world.system<eng::PhysicsWorld>();
    if (physics == nullptr) {
        return std::nullopt;
    }
    constexpr float Reach = 50.0f;
    const glm::vec3 down{0.0f, -1.0f, 0.0f};
    glm::vec3 from = point;
    for (int tries = 0; tries < 4; ++tries) {
        // The reach stays measured from the first point: after a moving collider is hit 10 m down,
        // the next ray starts 10.01 m down and has 39.99 m left.
        const float left = Reach - (point.y - from.y);
        const auto hit = physics->raycast(from, down, left);
        if (!hit) {
            return std::nullopt;
        }
        const eng::Collider* collider = hit->collider.get();
        if (collider == nullptr || collider->attached_rigidbody() == nullptr) {
            return point.y - hit->point.y;
        }
        // Starting 1 cm beneath the hit puts the next ray past the surface just found. Four such
        // hits in a row use up the tries and give no height.
        from = hit->point + down * 0.01f;
    }
    return std::nullopt;
}

} // namespace

void RampController::start() {
    if (eng::GameObject* view = camera.get()) {
        view->set_active(false);
    }
}

void RampController::SwitchCamera(eng::GameObject& other) {
    if (isCameraSwitched) {
        ResetCamera();
        return;
    }
    isCameraSwitched = true;
    rider_ = other.transform();
    // With no ground within reach the entry height counts as 0.
    rolledInAt_ = HeightOverGround(world(), other.transform().position()).value_or(0.0f);
    inAir_ = false;
    if (eng::GameObject* view = camera.get()) {
        view->set_active(true);
    }
    if (pkg::SmoothLookAt* look = smooth.get()) {
        look->target = other.transform();
        look->set_enabled(true);
    }
    invoke(&RampController::ResetCamera, ViewSeconds);
}

// The view ends on the step the rider is back on the ground after taking off.
void RampController::fixed_update() {
    const eng::Transform* rider = rider_.get();
    if (!isCameraSwitched || rider == nullptr) {
        return;
    }
    const std::optional<float> height = HeightOverGround(world(), rider->position());
    if (!inAir_) {
        // No ground within reach also counts as in the air. A rider who rolled in at 0.3 m takes
        // off above 0.8 m and has landed at 0.5 m or less, so a small bump does not pass for a
        // jump.
        inAir_ = !height || *height > rolledInAt_ + TakeOffHeight;
    } else if (height && *height <= rolledInAt_ + LandedHeight) {
        ResetCamera();
    }
}

void RampController::ResetCamera() {
    // Drops the pending timeout when a landing or a second entry ends the view early; left
    // pending, it could cut short a later view.
    cancel_invoke(&RampController::ResetCamera);
    isCameraSwitched = false;
    inAir_ = false;
    rider_ = {};
    if (eng::GameObject* view = camera.get()) {
        view->set_active(false);
    }
    if (pkg::SmoothLookAt* look = smooth.get()) {
        look->set_enabled(false);
    }
}
