/*
 * Sets off the whole explosion in one call: the effect, then the thrown parts, then the hidden
 * ones.
 */
#include "game/race/ExplosionController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

void ExplosionController::Explode() {
    if (eng::GameObject* effect = particle.get()) {
        // Detached so the effect no longer hangs under an object that the last loop may hide.
        effect->transform().set_parent(nullptr, true);
        effect->set_active(true);
        if (auto* particles = effect->get_component<eng::ParticleSystem>()) {
            particles->play();
        }
    }
    const glm::vec3 centre = transform().position();
    for (const auto& handle : partsToExplode) {
        eng::GameObject* part = handle.get();
        if (part == nullptr) {
            continue;
        }
        // A part without a rigid body is still detached, but gets no push.
        part->transform().set_parent(nullptr, true);
        if (auto* body = part->get_component<eng::Rigidbody>()) {
            body->add_explosion_force(Force, centre, Radius, UpwardsModifier,
                                      eng::ForceMode::Impulse);
        }
    }
    // Runs last, so a part in both lists is pushed and then hidden.
    for (const auto& handle : partsToDeactive) {
        if (eng::GameObject* part = handle.get()) {
            part->set_active(false);
        }
    }
}
