/*
 * Hands each frame's unscaled delta time to the world's desktop host; a world without one is
 * skipped.
 */
#include "engine/app/DesktopHostDriver.h"

#include "engine/app/DesktopJavaHost.h"
#include "engine/core/World.h"

namespace eng {

void DesktopHostDriver::end_frame(World& world) {
    if (DesktopJavaHost* host = DesktopJavaHost::of(world)) {
        host->advance(world, world.time().unscaled_delta_time());
    }
}

} // namespace eng
