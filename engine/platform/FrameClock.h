#pragma once
#include <cstdint>

namespace eng {

// Measures the real length of each windowed frame for World::tick. After the window was
// away (focus lost, minimised, dragged), the next frame counts as one nominal frame, so
// time spent away never turns into a burst of physics steps or a jump of the race clock.
class FrameClock {
public:
    FrameClock();
    // Seconds since the last call (or since construction).
    float next_frame();
    // The next frame counts as `nominal_seconds` at most.
    void clamp_next() { clamp_next_ = true; }

    static constexpr float nominal_seconds = 1.0f / 60.0f;

private:
    std::uint64_t last_;
    bool clamp_next_ = false;
};

} // namespace eng
