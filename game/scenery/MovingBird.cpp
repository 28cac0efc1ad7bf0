#include "game/scenery/MovingBird.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

void MovingBird::start() {
    tempPosition = transform().position();
}

void MovingBird::fixed_update() {
    tempPosition.x += horizontalSpeed;
    // Real time, not game time: after a pause the bird is at the height the clock gives.
    const double t = time().real_time_since_startup();
    tempPosition.y = amplitude * static_cast<float>(std::sin(t * verticalSpeed));
    transform().set_position(tempPosition);
}
