#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace eng {

void Time::set_fixed_delta_time(float seconds) {
    if (!(seconds > 0.0f)) {
        throw std::invalid_argument("fixed_delta_time must be above 0, got " +
                                    std::to_string(seconds));
    }
    fixed_delta_time_ = seconds;
}

void Time::set_time_scale(float scale) {
    // An endless scale would leave the step clock with no number at all after one frame.
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        throw std::invalid_argument("time_scale must be a finite 0 or more (0 pauses), got " +
                                    std::to_string(scale));
    }
    time_scale_ = scale;
}

int Time::begin_frame(float real_seconds) {
    in_fixed_step_ = false;
    // A frame length that is no number or negative (a clock read gone wrong) counts as
    // none; std::clamp would pass a NaN straight through.
    if (!(real_seconds > 0.0f)) {
        real_seconds = 0.0f;
    }
    unscaled_delta_time_ = std::min(real_seconds, max_frame_seconds);
    delta_time_ = unscaled_delta_time_ * time_scale_;
    real_time_ += unscaled_delta_time_;
    time_ += delta_time_;
    ++frame_count_;

    fixed_accumulator_ += delta_time_;
    // The tiny slack lets 0.06 s of 1/60 s frames count as three 0.02 s steps despite rounding.
    const double steps = std::floor(fixed_accumulator_ / fixed_delta_time_ + 1e-9);
    int due = static_cast<int>(std::min(steps, double{max_steps_per_frame}));
    fixed_accumulator_ = std::max(0.0, fixed_accumulator_ - due * double{fixed_delta_time_});
    if (due == max_steps_per_frame) {
        // A long stall: forget what the capped steps could not cover, and move the step
        // clock up so that it ends this frame's steps level with the frame clock again.
        fixed_accumulator_ = std::fmod(fixed_accumulator_, double{fixed_delta_time_});
        fixed_time_ = time_ - fixed_accumulator_ - due * double{fixed_delta_time_};
    }
    return due;
}

void Time::begin_fixed_step() {
    in_fixed_step_ = true;
    fixed_time_ += fixed_delta_time_;
}

void Time::end_fixed_steps() {
    in_fixed_step_ = false;
}

} // namespace eng
