#include "game/scenery/SnowController.h"

#include "engine/core/Transform.h"

void SnowController::update() {
    eng::GameObject* rain = RainFallParticleSystem.get();
    eng::Camera* camera = Camera.get();
    if (!rain || !camera) {
        return;
    }
    eng::Transform& place = rain->transform();
    const eng::Transform& eye = camera->transform();
    // The offset goes along the rain's own axes, so it uses last frame's heading.
    place.set_position(eye.position() +
                       place.rotation() * glm::vec3(0.0f, RainHeight, RainForwardOffset));
    place.set_euler_angles({0.0f, eye.euler_angles().y, 0.0f});
}
