/*
 * Drives the lamp's emission from a wrapping clock.
 */
#include "game/city/BlinkingLight.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

void BlinkingLight::update() {
    // With the defaults, 1.3 plus a 0.2 s frame wraps to 0.1, which is lit. The floor keeps a zero
    // period from turning the clock into a lasting NaN.
    clock_ = std::fmod(clock_ + time().delta_time(), std::max(periodSeconds, 0.01f));
    if (eng::MeshRenderer* r = lamp.get()) {
        const bool on = clock_ < onSeconds;
        r->material().emission = on ? glm::vec4(1.0f, 0.1f, 0.05f, 1.0f) : glm::vec4(0.0f);
    }
}
