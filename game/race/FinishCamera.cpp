/*
 * Switches between the chase view and the finish shot by watching the win and game-over flags each
 * frame. On a change it sets the look-at's target and enables or disables look-at and camera
 * together. The shot's place is worked out only when it turns on, so from then on the camera only
 * turns.
 */
#include "game/race/FinishCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCast.h"
#include "game/progress/MConstants.h"
#include "game/race/PlayerSpawner.h"

namespace {

const eng::Transform* Rider() {
    const PlayerSpawner* spawner = PlayerSpawner::instance.get();
    return spawner ? spawner->player() : nullptr;
}

} // namespace

void FinishCamera::start() {
    if (eng::Camera* lens = camera.get()) {
        lens->set_enabled(false);
    }
    if (pkg::SmoothLookAt* turn = look.get()) {
        turn->set_enabled(false);
    }
}

void FinishCamera::Place(const eng::Transform& rider) {
    const eng::DrawnPose drawn = eng::drawn_pose(world(), rider);
    const auto* body = rider.game_object().get_component_in_parent<eng::Rigidbody>();
    glm::vec3 way = body ? body->linear_velocity() : drawn.forward();
    way.y = 0.0f;
    // Below 0.5 the velocity is too small to give a steady direction, so the drawn facing is used,
    // and the world's z axis if that is vertical.
    if (glm::length(way) < 0.5f) {
        way = drawn.forward();
        way.y = 0.0f;
    }
    way = glm::length(way) > 1e-4f ? glm::normalize(way) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right{way.z, 0.0f, -way.x};
    const glm::vec3 eye = drawn.position + glm::vec3(0.0f, 1.0f, 0.0f);
    // With the defaults, a rider at the origin moving along +z has right = +x, so the camera is
    // wanted at (4, 2, 9).
    glm::vec3 wanted = drawn.position + way * ahead + right * side + glm::vec3(0.0f, height, 0.0f);
    if (const auto* physics = world().system<eng::PhysicsWorld>()) {
        if (const auto hit = eng::sphere_cast(*physics, eye, wanted, clearance, body)) {
            // Stops on the line from the eye at the distance the cast reached.
            wanted = eye + glm::normalize(wanted - eye) * hit->distance;
        }
    }
    transform().set_position(wanted);
    transform().look_at(eye);
}

void FinishCamera::late_update() {
    eng::Camera* lens = camera.get();
    const eng::Transform* rider = Rider();
    const bool finished = MConstants::isPlayerWin && MConstants::isGameOver && rider != nullptr;
    // Acts only when the state flips.
    if (lens == nullptr || finished == shown_) {
        return;
    }
    shown_ = finished;
    if (finished) {
        Place(*rider);
    }
    if (pkg::SmoothLookAt* turn = look.get()) {
        turn->target = finished ? rider : nullptr;
        turn->set_enabled(finished);
    }
    lens->set_enabled(finished);
}
