/*
 * Keeps the last woken hub in one shared handle; the world is searched only when that is empty.
 */
#include "packages/bicycle/RiderInput.h"

#include "engine/core/World.h"

namespace pkg {

void RiderInput::awake() {
    live_ = *this;
}

RiderInput* RiderInput::live(const eng::World& world) {
    if (RiderInput* hub = live_.get()) {
        return hub;
    }
    return world.find_component<RiderInput>();
}

} // namespace pkg
