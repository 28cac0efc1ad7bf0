/*
 * Maps the bicycle's speed to a particle rate each frame and starts or stops the stream as the
 * speed crosses the threshold.
 */
#include "game/scenery/WindStreaks.h"

#include "game/scenery/QualityManager.h"
#include "packages/bicycle/BicycleController.h"

#include <algorithm>

void WindStreaks::update() {
    eng::ParticleSystem* stream = streaks.get();
    if (stream == nullptr) {
        return;
    }
    const float speed = pkg::BicycleController::bikeSpeed;
    const bool on = static_cast<int>(QualityManager::quality) >= ShowsFrom && speed > fromSpeed;
    // With the defaults, 42.5 km/h gives a share of 0.5 and 20 particles a second.
    const float share = std::clamp((speed - fromSpeed) / (fullSpeed - fromSpeed), 0.0f, 1.0f);
    stream->emission_rate = most * share;
    // Acts only on a change, so a playing stream isn't started again every frame.
    if (on && !stream->is_playing()) {
        stream->looping = true;
        stream->play();
    } else if (!on && stream->is_playing()) {
        stream->stop();
    }
}
