/*
 * Switches the bicycle's particle effects from its body's motion. Each frame update() compares the
 * vertical speed with the one kept from the frame before to detect a landing, then hands the skid
 * and spray conditions to stream(), which acts only when the wanted state differs from the playing
 * one.
 */
#include "game/scenery/BicycleDust.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/scenery/QualityManager.h"
#include "game/scenery/WeatherEffcetManager.h"

#include <algorithm>
#include <cmath>

void BicycleDust::stream(eng::ParticleSystem* effect, bool on) {
    if (effect == nullptr || on == effect->is_playing()) {
        return;
    }
    if (on) {
        effect->looping = true;
        effect->play();
    } else {
        effect->stop();
    }
}

void BicycleDust::update() {
    const eng::Rigidbody* body = game_object().get_component_in_parent<eng::Rigidbody>();
    if (body == nullptr) {
        return;
    }
    const int quality = static_cast<int>(QualityManager::quality);
    const glm::vec3 velocity = body->linear_velocity();
    const eng::Transform& frame = body->game_object().transform();
    const float sideways = std::abs(glm::dot(velocity, frame.right()));
    const float ahead = std::abs(glm::dot(velocity, frame.forward()));
    const bool rolling = std::abs(velocity.y) < 1.0f;
    const bool dust = quality >= DustFrom;
    if (seen_ && dust && vertical_ < 0.0f && velocity.y - vertical_ > landingSpeed) {
        if (eng::ParticleSystem* puff = landingDust.get()) {
            // A harder landing throws up more.
            const float hard = std::min((velocity.y - vertical_) / landingSpeed, 3.0f);
            // Going from -5 to -0.5 m/s loses 4.5, so with landingSpeed 3 hard is 1.5 and the
            // burst 18; the cap of 3 limits it to 36.
            puff->burst_count = static_cast<int>(12.0f * hard);
            puff->play();
        }
    }
    // Kept even when dust is off, so a later quality change does not compare against an old speed.
    vertical_ = velocity.y;
    seen_ = true;
    stream(skidDust.get(), dust && rolling && sideways > skidSpeed);
    stream(rainSpray.get(),
           quality >= SprayFrom && WeatherEffcetManager::Raining && rolling && ahead > sprayAbove);
}
