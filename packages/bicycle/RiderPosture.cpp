/*
 * Advance turns each physics step into a landing timer with a depth and a linear standing ramp;
 * absorb and stand only shape these into smooth values when read.
 */
#include "packages/bicycle/RiderPosture.h"

#include <algorithm>
#include <glm/common.hpp>

namespace pkg {

namespace {} // namespace

void RiderPosture::Advance(const Step& step) {
    if (step.airborne) {
        flight_ += step.dt;
        sink_ = std::max(0.0f, -step.verticalSpeed);
    } else {
        // Sink and flight time come from the airborne steps before, so they are cleared only after
        // this test. A 3 m/s sink gives depth 0.5.
        if (flight_ >= MinFlightSeconds && sink_ > 0.0f) {
            soak_depth_ = std::clamp(sink_ / FullSoakSpeed, 0.0f, 1.0f);
            soak_time_ = 0.0f;
        } else if (soak_time_ >= 0.0f) {
            soak_time_ += step.dt;
            if (soak_time_ > SoakDownSeconds + SoakUpSeconds) {
                soak_time_ = -1.0f;
            }
        }
        flight_ = 0.0f;
        sink_ = 0.0f;
    }

    const float share = step.speed / std::max(step.topSpeed, 1e-3f);
    // Between 0.45 and 0.55 of top speed, with the pedal held, neither branch runs and standing_
    // keeps its value.
    if (step.airborne || step.pedal < StandPedal || share > SitAbove) {
        standing_ = false;
    } else if (share < StandBelow) {
        standing_ = true;
    }
    stand_ = standing_ ? std::min(1.0f, stand_ + step.dt / RiseSeconds)
                       : std::max(0.0f, stand_ - step.dt / SitSeconds);
}

float RiderPosture::absorb() const {
    if (soak_time_ < 0.0f) {
        return 0.0f;
    }
    // At 0.28 s the way back up is half done, so the shape is 0.5.
    const float shape =
        soak_time_ < SoakDownSeconds
            ? glm::smoothstep(0.0f, 1.0f, soak_time_ / SoakDownSeconds)
            : 1.0f - glm::smoothstep(0.0f, 1.0f, (soak_time_ - SoakDownSeconds) / SoakUpSeconds);
    return soak_depth_ * shape;
}

float RiderPosture::stand() const {
    return glm::smoothstep(0.0f, 1.0f, stand_);
}

} // namespace pkg
