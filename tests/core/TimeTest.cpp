/*
 * Feeds frame lengths straight into the clock and checks the physics steps and delta times that
 * come out, including for stalls, negative lengths and values that are no number. Later tests run
 * whole worlds, to check the clock as a component sees it and the number of frames the headless
 * runner makes of a duration.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct StepRow {
    float frame; // real seconds one frame took
    float scale; // time scale
    int frames;  // frames run
    int steps;   // physics steps expected over them
    const char* why;
};

TEST(Time, FixedStepsFollowTheScaledClock) {
    // At 1/60 s a frame is shorter than a step, so time left over must carry into the next frame:
    // one second then holds 50 steps of 0.02 s. In the last row the clamped 0.25 s would still
    // hold 12 steps, and the cap cuts them to 8.
    const StepRow rows[] = {
        {1.0f / 60.0f, 1.0f, 60, 50, "one second at 0.02 s steps, despite 1/60 rounding"},
        {0.02f, 1.0f, 10, 10, "frame equals the step"},
        {0.02f, 0.0f, 10, 0, "scale 0 stops physics"},
        {0.02f, 0.5f, 10, 5, "half speed, half the steps"},
        {1.0f, 1.0f, 1, 8, "a stall is clamped to 0.25 s and the per-frame step cap"},
    };
    for (const StepRow& row : rows) {
        // A new clock for each row, as leftover time would carry over into the next one.
        eng::Time time;
        time.set_time_scale(row.scale);
        int steps = 0;
        for (int i = 0; i < row.frames; ++i) {
            steps += time.begin_frame(row.frame);
        }
        EXPECT_EQ(steps, row.steps) << row.why;
        EXPECT_EQ(time.frame_count(), static_cast<std::uint64_t>(row.frames)) << row.why;
    }
}

TEST(Time, StallIsClampedAndScaleApplies) {
    eng::Time time;
    time.set_time_scale(0.5f);
    time.begin_frame(3.0f);
    EXPECT_FLOAT_EQ(time.unscaled_delta_time(), eng::Time::max_frame_seconds);
    // The clamp comes before the scale. Scaling first would give 1.5 s, and clamping that would
    // give the full maximum.
    EXPECT_FLOAT_EQ(time.delta_time(), eng::Time::max_frame_seconds * 0.5f);
    EXPECT_THROW(time.set_time_scale(-1.0f), std::invalid_argument);
    // Zero is a valid time scale but not a valid step length, as no number of empty steps would
    // use up a frame.
    EXPECT_THROW(time.set_fixed_delta_time(0.0f), std::invalid_argument);
}

TEST(Time, FrameLengthThatIsNoNumberOrNegativeCountsAsNone) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -0.02f, -inf}) {
        SCOPED_TRACE(bad);
        eng::Time time;
        EXPECT_EQ(time.begin_frame(bad), 0);
        EXPECT_EQ(time.unscaled_delta_time(), 0.0f);
        EXPECT_EQ(time.delta_time(), 0.0f);
        // Had a NaN been added to the running time, it would have stayed there and spoiled later
        // frames too.
        EXPECT_EQ(time.begin_frame(0.02f), 1); // the clock is unharmed
        EXPECT_NEAR(time.time(), 0.02, 1e-6);
    }
    eng::Time time; // an endless frame is a stall like any other
    EXPECT_EQ(time.begin_frame(inf), eng::Time::max_steps_per_frame);
    EXPECT_FLOAT_EQ(time.unscaled_delta_time(), eng::Time::max_frame_seconds);
    // An endless time scale would turn the step clock into no number at all.
    EXPECT_THROW(time.set_time_scale(inf), std::invalid_argument);
    // NaN compares false with everything, so a plain test for a negative scale would not catch it.
    EXPECT_THROW(time.set_time_scale(std::numeric_limits<float>::quiet_NaN()),
                 std::invalid_argument);
}

// Reads the clock from inside a physics step.
class StepProbe : public eng::Component {
public:
    float seen_dt = 0.0f;
    void fixed_update() override { seen_dt = time().delta_time(); }
};

TEST(Time, DeltaInsidePhysicsStepIsTheStepLength) {
    eng::World world;
    auto& probe = world.create("p").add_component<StepProbe>();
    // The frame length differs from the 0.02 s step, so the two delta times can be told apart.
    eng::HeadlessRunner runner(world, 0.05f);
    runner.run_frames(1);
    EXPECT_FLOAT_EQ(probe.seen_dt, 0.02f);
    // Once the steps are done, delta_time() is the length of the frame again.
    EXPECT_FLOAT_EQ(world.time().delta_time(), 0.05f);
}

TEST(HeadlessRunner, RunSecondsRunsWholeFrames) {
    eng::World world;
    eng::HeadlessRunner runner(world);
    runner.run_seconds(1.0f);
    // With no frame length given, the runner makes 60 frames of one second.
    EXPECT_EQ(world.time().frame_count(), 60u);
    runner.run_seconds(0.0f);
    EXPECT_EQ(world.time().frame_count(), 61u); // at least one frame
    // A duration that is no number counts like zero and also gives a single frame.
    runner.run_seconds(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(world.time().frame_count(), 62u);
}

} // namespace
