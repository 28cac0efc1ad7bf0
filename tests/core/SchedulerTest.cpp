/*
 * Checks delayed calls and coroutine routines by noting the frame on which each of them ran.
 * Frames last 0.02 s, so a delay divided by that gives the frame to expect. A routine runs up to
 * its first wait inside start_routine and is resumed by later frames. It ends when its component
 * is disabled or its object deactivated, while pending calls are shown to go when their object is
 * destroyed.
 */
#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

// Records the frame number on which each delayed call or routine step ran.
class Timed : public eng::Component {
public:
    std::vector<std::uint64_t> calls;
    std::vector<std::string> steps;
    void ping() { calls.push_back(time().frame_count()); }
    void fail() { throw std::runtime_error("call failed"); }

    // The first step is recorded before any wait. `wait` is passed by value, so the coroutine
    // keeps its own copy across suspensions.
    eng::Routine ticker(float wait) {
        for (int i = 0;; ++i) {
            steps.push_back("step" + std::to_string(i) + "@" +
                            std::to_string(time().frame_count()));
            co_await eng::wait_seconds(wait);
        }
    }
    eng::Routine failing() {
        co_await eng::next_frame();
        throw std::runtime_error("routine failed");
    }
    // Ends itself in its first segment, before it has ever waited.
    eng::Routine stops_itself(std::string how) {
        steps.push_back("first");
        if (how == "disable") {
            set_enabled(false);
        } else if (how == "deactivate") {
            game_object().set_active(false);
        } else {
            stop_all_routines();
        }
        // Still reached after the stop, since ending a routine does not leave the function. From
        // here on nothing may resume it.
        co_await eng::next_frame();
        steps.push_back("resumed");
    }
    eng::Routine real_wait() {
        co_await eng::wait_real_seconds(0.1f);
        steps.push_back("real@" + std::to_string(time().frame_count()));
    }
};

class Scheduling : public testing::Test, public eng::test::WorldFixture {
protected:
    // The base classes are built before members, so the world exists by the time this runs.
    Timed& timed = world.create("t").add_component<Timed>();
};

TEST_F(Scheduling, DelayZeroRunsOnTheFollowingFrameNotTheSame) {
    frames(1); // frame 1
    timed.invoke(&Timed::ping, 0.0f);
    EXPECT_TRUE(timed.is_invoking(&Timed::ping));
    frames(1);
    EXPECT_THAT(timed.calls, ElementsAre(2u));
    // A call that has run is no longer pending.
    EXPECT_FALSE(timed.is_invoking(&Timed::ping));
}

struct DelayRow {
    float scale;
    float delay;
    int frames_before; // frames that must pass without the call
};

TEST_F(Scheduling, DelayCountsScaledTime) {
    // 0.02 s frames. At scale 1 a 0.1 s delay is due on the 5th frame; at 0.001 (the pause
    // prompt's scale) the same delay needs 5000 frames, so 100 s of real time is not enough.
    for (DelayRow row : {DelayRow{1.0f, 0.1f, 4}, DelayRow{0.001f, 0.0001f, 4}}) {
        timed.calls.clear();
        world.time().set_time_scale(row.scale);
        timed.invoke(&Timed::ping, row.delay);
        frames(row.frames_before);
        EXPECT_TRUE(timed.calls.empty()) << "scale " << row.scale;
        frames(1);
        EXPECT_EQ(timed.calls.size(), 1u) << "scale " << row.scale;
    }
    world.time().set_time_scale(0.001f);
    timed.calls.clear();
    timed.invoke(&Timed::ping, 0.1f);
    // One frame short of the 5000 needed: 4999 * 0.00002 s is 0.09998 s.
    frames(4999);
    EXPECT_TRUE(timed.calls.empty());
}

TEST_F(Scheduling, TimeScaleZeroHoldsDelayedCalls) {
    world.time().set_time_scale(0.0f);
    timed.invoke(&Timed::ping, 0.05f);
    // Two seconds of real time, far beyond the 0.05 s delay.
    frames(100);
    EXPECT_TRUE(timed.calls.empty());
    world.time().set_time_scale(1.0f);
    // 0.05 s is two and a half frames, so the call comes on the third.
    frames(3);
    EXPECT_EQ(timed.calls.size(), 1u);
}

TEST_F(Scheduling, RepeatingCallsUntilCancelled) {
    timed.invoke_repeating(&Timed::ping, 0.04f, 0.04f);
    frames(8);
    // The first delay and the interval are both two frames long.
    EXPECT_THAT(timed.calls, ElementsAre(2u, 4u, 6u, 8u));
    timed.cancel_invoke(&Timed::ping);
    // Long enough for two more calls, had the cancel not worked.
    frames(4);
    EXPECT_EQ(timed.calls.size(), 4u);
}

TEST_F(Scheduling, CallsDieWithTheirComponentAndFailuresAreDropped) {
    timed.invoke(&Timed::fail, 0.0f);
    timed.invoke(&Timed::ping, 0.1f);
    // The failing call is logged; this keeps the expected error out of the test output.
    world.log().set_sink([](std::string_view, std::string_view) {});
    frames(1);
    EXPECT_EQ(world.scheduler().pending_calls(), 1u); // the failed one is gone
    world.destroy(timed.game_object());
    // The component goes with its object during these frames, so afterwards the scheduler is asked
    // and not `timed`.
    frames(10);
    EXPECT_EQ(world.scheduler().pending_calls(), 0u);
}

TEST_F(Scheduling, RoutineRunsAtOnceThenAfterEachWait) {
    frames(1);
    timed.start_routine(timed.ticker(0.04f));
    frames(4);
    // step0 ran inside start_routine, while the count was still 1. Each wait of 0.04 s then takes
    // two frames.
    EXPECT_THAT(timed.steps, ElementsAre("step0@1", "step1@3", "step2@5"));
}

TEST_F(Scheduling, RoutineEndsOnDisableAndStartsFreshOnEnable) {
    timed.start_routine(timed.ticker(0.02f));
    frames(2);
    timed.set_enabled(false);
    // Gone at once, without waiting for a frame.
    EXPECT_EQ(world.scheduler().running_routines(), 0u);
    frames(3);
    timed.steps.clear();
    timed.set_enabled(true);
    timed.start_routine(timed.ticker(0.02f));
    // Two frames ran before the disable and three after it. The count starts at step0 again, so
    // this is a new routine and not the old one carrying on.
    EXPECT_THAT(timed.steps, ElementsAre("step0@5"));
}

TEST_F(Scheduling, RoutineEndsWhenObjectDeactivatedAndIsRefusedWhileInactive) {
    timed.start_routine(timed.ticker(0.02f));
    timed.game_object().set_active(false);
    EXPECT_EQ(world.scheduler().running_routines(), 0u);
    world.log().set_sink([](std::string_view, std::string_view) {});
    // Starting a routine on an inactive object does not throw; the routine is just not kept.
    timed.start_routine(timed.ticker(0.02f));
    EXPECT_EQ(world.scheduler().running_routines(), 0u);
}

TEST_F(Scheduling, RoutineCanEndItselfBeforeItsFirstWait) {
    for (const char* how : {"disable", "deactivate", "stop_all_routines"}) {
        SCOPED_TRACE(how);
        // A new object for each case, as two of the three ways leave theirs switched off.
        auto& t = world.create(how).add_component<Timed>();
        t.start_routine(t.stops_itself(how));
        EXPECT_EQ(world.scheduler().running_routines(), 0u);
        frames(3);
        EXPECT_THAT(t.steps, ElementsAre("first"));
    }
}

TEST_F(Scheduling, FailingRoutineIsLoggedAndDropped) {
    std::vector<std::string> errors;
    world.log().set_sink(
        [&](std::string_view, std::string_view line) { errors.emplace_back(line); });
    timed.start_routine(timed.failing());
    // The first frame resumes the routine, which then throws. The second shows that it is not run
    // and logged again.
    frames(2);
    EXPECT_EQ(world.scheduler().running_routines(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("routine failed"), std::string::npos);
}

TEST_F(Scheduling, RealSecondsIgnoreTheTimeScale) {
    world.time().set_time_scale(0.0f);
    timed.start_routine(timed.real_wait());
    frames(5);
    // 0.1 s of real time is five frames, although scaled time stands still.
    EXPECT_THAT(timed.steps, ElementsAre("real@5"));
}

} // namespace
