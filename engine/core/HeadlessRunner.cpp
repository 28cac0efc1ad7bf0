#include "engine/core/HeadlessRunner.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

HeadlessRunner::HeadlessRunner(World& world, float frame_seconds)
    : world_(&world), frame_seconds_(frame_seconds > 0.0f ? frame_seconds : 1.0f / 60.0f) {}

void HeadlessRunner::run_frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->tick(frame_seconds_);
    }
}

void HeadlessRunner::run_seconds(float seconds) {
    // The small slack keeps 1.0 s at 1/60 s frames from rounding up to 61 frames.
    const double frames = std::ceil(static_cast<double>(seconds) / frame_seconds_ - 1e-6);
    // Written so that a NaN lands on one frame, and a huge span cannot overflow the count.
    if (!(frames >= 1.0)) {
        run_frames(1);
        return;
    }
    run_frames(static_cast<int>(std::min(frames, double{std::numeric_limits<int>::max()})));
}

} // namespace eng
