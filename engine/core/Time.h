#pragma once
#include <cstdint>

namespace eng {

// Game time for one world. Nothing here reads a clock: the frame loop feeds in the real
// time each frame took (the desktop from its clock, the headless runner a fixed value),
// so a headless run is the same every time.
class Time {
public:
    // Scaled seconds since the world started, and of this frame. Inside a physics step
    // they read as that step's time and length, so fixed_update code can use them too.
    double time() const { return in_fixed_step_ ? fixed_time_ : time_; }
    float delta_time() const { return in_fixed_step_ ? fixed_delta_time_ : delta_time_; }
    // Real seconds since start and of this frame, unaffected by the time scale.
    double real_time_since_startup() const { return real_time_; }
    float unscaled_delta_time() const { return unscaled_delta_time_; }

    // Length of one physics step, in scaled seconds (default 0.02).
    float fixed_delta_time() const { return fixed_delta_time_; }
    void set_fixed_delta_time(float seconds);
    // Scaled time of the physics step being run.
    double fixed_time() const { return fixed_time_; }

    // One program-wide factor on game time; 0 stops physics steps and scaled timers.
    // A negative, infinite or NaN scale throws std::invalid_argument.
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale);

    std::uint64_t frame_count() const { return frame_count_; }

    // Most real time one frame may account for, so a stall does not cause a burst of steps.
    static constexpr float max_frame_seconds = 0.25f;
    // Most physics steps one frame runs; time beyond them is dropped, not owed.
    static constexpr int max_steps_per_frame = 8;

    // Frame loop only: start a frame that took `real_seconds` (NaN or negative counts as
    // 0), returns the number of physics steps due this frame.
    int begin_frame(float real_seconds);
    void begin_fixed_step();
    void end_fixed_steps();

private:
    double time_ = 0.0;
    double real_time_ = 0.0;
    double fixed_time_ = 0.0;
    double fixed_accumulator_ = 0.0;
    float delta_time_ = 0.0f;
    float unscaled_delta_time_ = 0.0f;
    float fixed_delta_time_ = 0.02f;
    float time_scale_ = 1.0f;
    std::uint64_t frame_count_ = 0;
    bool in_fixed_step_ = false;
};

} // namespace eng
