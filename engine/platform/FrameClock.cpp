/*
 * Measures the seconds between next_frame calls with SDL's performance counter, the first counted
 * from construction.
 */
#include "engine/platform/FrameClock.h"

#include <SDL_timer.h>

#include <algorithm>

namespace eng {

FrameClock::FrameClock() : last_(SDL_GetPerformanceCounter()) {}

float FrameClock::next_frame() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    auto seconds = static_cast<float>(static_cast<double>(now - last_) /
                                      static_cast<double>(SDL_GetPerformanceFrequency()));
    last_ = now;
    if (clamp_next_) {
        clamp_next_ = false;
        // Applies to one frame only; a frame shorter than nominal_seconds keeps its measured
        // length.
        seconds = std::min(seconds, nominal_seconds);
    }
    return seconds;
}

} // namespace eng
