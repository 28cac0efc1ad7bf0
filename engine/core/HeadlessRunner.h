#pragma once

namespace eng {

class World;

// Runs a world without a window, every frame the same length, so a run with the same
// inputs always ends the same way. Every test of a timed behaviour drives its world with
// one of these; no test sleeps.
class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world, float frame_seconds = 1.0f / 60.0f);

    void run_frames(int frames);
    // Runs frames until `seconds` of real time have passed (at least one frame).
    void run_seconds(float seconds);

    float frame_seconds() const { return frame_seconds_; }

private:
    World* world_; // not owned
    float frame_seconds_;
};

} // namespace eng
