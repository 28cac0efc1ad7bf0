/*
 * Drives a small world frame by frame and compares the hooks its components receive with an
 * expected list. Recorders write into one shared trace, and take() returns and clears it, so an
 * expectation covers what happened since the previous take(). The helper components act from
 * inside their own hooks: they create, destroy, move or switch objects while the world is still
 * working through its lists. Destruction is mostly checked in two stages, first the pending mark,
 * then the teardown at the end of a frame.
 */
#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using eng::test::Trace;
using testing::ElementsAre;

namespace {

// The test framework builds a new fixture for each test, so the world and the trace start out
// empty.
class Lifecycle : public testing::Test, public eng::test::WorldFixture {};

TEST_F(Lifecycle, FirstFramesRunHooksInOrderAndStartOnce) {
    auto& obj = world.create("a");
    record(obj, "a");
    // Both hooks have run by the time record() returns; start has to wait for a frame.
    EXPECT_THAT(take(), ElementsAre("a:awake", "a:enable"));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a:start", "a:fixed", "a:update", "a:late"));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a:fixed", "a:update", "a:late"));
}

TEST_F(Lifecycle, ObjectCreatedInactiveWakesOnFirstActivation) {
    auto& obj = world.create("a");
    // Must come before record(): on an active object the recorder would wake as soon as it is
    // added.
    obj.set_active(false);
    record(obj, "a");
    frames(2);
    EXPECT_TRUE(take().empty());
    obj.set_active(true);
    EXPECT_THAT(take(), ElementsAre("a:awake", "a:enable"));
    obj.set_active(false);
    obj.set_active(true);
    EXPECT_THAT(take(), ElementsAre("a:disable", "a:enable"));
}

TEST_F(Lifecycle, DisabledComponentWakesButGetsNoEnableStartOrUpdate) {
    auto& obj = world.create("a");
    // With the object inactive, the recorder can be switched off before it wakes. Added to an
    // active object, it would already have had its enable.
    obj.set_active(false);
    auto& r = record(obj, "a");
    r.set_enabled(false);
    obj.set_active(true);
    frames(2);
    EXPECT_THAT(take(), ElementsAre("a:awake"));
    r.set_enabled(true);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a:enable", "a:start", "a:fixed", "a:update", "a:late"));
}

TEST_F(Lifecycle, DisableEnableSequencesNeverRepeatAwakeOrStart) {
    auto& obj = world.create("a");
    auto& r = record(obj, "a", {"awake", "enable", "start", "disable"});
    frames(1);
    r.set_enabled(false);
    r.set_enabled(false); // no change, no hook
    obj.set_active(false);
    r.set_enabled(true); // object inactive: nothing yet
    obj.set_active(true);
    frames(1);
    // The one disable comes from the first set_enabled(false). Deactivating the object adds none,
    // as the component is already off, and the second enable waits until component and object are
    // both on.
    EXPECT_THAT(take(), ElementsAre("a:awake", "a:enable", "a:start", "a:disable", "a:enable"));
}

TEST_F(Lifecycle, EnabledThenDisabledBeforeFirstFrameNeverStarts) {
    auto& r = record(world.create("a"), "a");
    // Enable was given inside record(), so this is answered with a disable at once. Start would
    // have come with the first frame, and by then the component is off.
    r.set_enabled(false);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a:awake", "a:enable", "a:disable"));
}

TEST_F(Lifecycle, ParentWakesBeforeChildAndChildStopsFirst) {
    auto& parent = world.create("p");
    parent.set_active(false);
    auto& child = world.create("c", &parent);
    record(parent, "p", {"awake", "enable", "disable", "destroy"});
    record(child, "c", {"awake", "enable", "disable", "destroy"});
    parent.set_active(true);
    parent.set_active(false);
    // Switching on goes down the tree, with the parent's awake and enable both done before the
    // child's awake. Switching off goes up it.
    EXPECT_THAT(take(), ElementsAre("p:awake", "p:enable", "c:awake", "c:enable", "c:disable",
                                    "p:disable"));
    parent.set_active(true);
    // Drops the hooks of this second activation, so that the last expectation holds the teardown
    // alone.
    take();
    world.destroy(parent);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("c:disable", "c:destroy", "p:disable", "p:destroy"));
}

// Adds a recorder to a fresh object from inside update.
class Spawner : public eng::test::Recorder {
public:
    using Recorder::Recorder;
    // Recorder keeps its own trace pointer private, so the spawner needs one to pass on to the
    // recorder it adds.
    std::shared_ptr<Trace> log;
    void update() override {
        // Without this guard each later update would create another object and add its hooks to
        // the trace.
        if (!done_) {
            done_ = true;
            world().create("late").add_component<Recorder>(log, "late");
        }
    }

private:
    bool done_ = false;
};

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    // "-" matches no hook, so the spawner itself leaves nothing in the trace; an empty list would
    // record all its hooks.
    auto& s = world.create("s").add_component<Spawner>(trace, "s", std::vector<std::string>{"-"});
    s.log = trace;
    frames(1);
    // Awake and enable ran inside the spawner's update. The new recorder gets no start and no late
    // in that same frame.
    EXPECT_THAT(take(), ElementsAre("late:awake", "late:enable"));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("late:start", "late:fixed", "late:update", "late:late"));
}

// Destroys a target from its own update; the target, later in the list, must be skipped.
class Killer : public eng::Component {
public:
    // A handle turns empty once its object is gone, so update can go on testing it in later
    // frames. It is empty in the first frame too, which lets the victim run once undisturbed.
    eng::Handle<eng::GameObject> target;
    void update() override {
        if (auto* t = target.get()) {
            world().destroy(*t);
        }
    }
};

TEST_F(Lifecycle, ObjectDestroyedMidFrameIsSkippedAndDestroyedAtFrameEnd) {
    // Created before the victim, so that its update comes first and the victim is already doomed
    // when its own turn comes.
    auto& killer = world.create("k").add_component<Killer>();
    auto& victim = world.create("v");
    record(victim, "v", {"update", "late", "disable", "destroy"});
    frames(1);
    EXPECT_THAT(take(), ElementsAre("v:update", "v:late"));
    killer.target = &victim;
    const eng::Handle<eng::GameObject> handle(&victim);
    frames(1);
    // No update and no late: the victim is skipped from the moment it is marked, though its
    // teardown waits for the end of the frame.
    EXPECT_THAT(take(), ElementsAre("v:disable", "v:destroy"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.find("v"), nullptr);
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsObjectAndOthersRunning) {
    auto& obj = world.create("a");
    auto& a = record(obj, "a", {"update", "disable", "destroy"});
    record(obj, "b", {"update"});
    frames(1);
    take();
    world.destroy(a);
    frames(1);
    // b's update comes ahead of a's disable because the component, too, is torn down at the end of
    // the frame.
    EXPECT_THAT(take(), ElementsAre("b:update", "a:disable", "a:destroy"));
    EXPECT_EQ(obj.components().size(), 1u);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForItsTime) {
    auto& obj = world.create("a");
    record(obj, "a", {"destroy"});
    // 0.1 s is five frames of 0.02 s. The checks come after four and after six, so rounding around
    // the fifth cannot decide the result.
    world.destroy(obj, 0.1f);
    frames(4);
    EXPECT_TRUE(take().empty());
    frames(2);
    EXPECT_THAT(take(), ElementsAre("a:destroy"));
}

class Thrower : public eng::Component {
public:
    void update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> errors;
    world.log().set_sink([&](std::string_view level, std::string_view line) {
        // Lines of other levels are left out, so they cannot upset the count below.
        if (level == "error") {
            errors.emplace_back(line);
        }
    });
    world.create("t").add_component<Thrower>();
    // Added after the thrower, so its late hook shows that the frame went on past the exception.
    record(world.create("a"), "a", {"late"});
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a:late"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(Lifecycle, ChildTakenOutOfADoomedParentBeforeTheFlushLivesOn) {
    auto& parent = world.create("p");
    auto& child = world.create("c", &parent);
    record(parent, "p", {"update", "destroy"});
    record(child, "c", {"update", "destroy"});
    frames(1);
    take();

    world.destroy(parent);
    // The child was not destroyed by name; it counts as pending because its parent is.
    EXPECT_TRUE(child.is_destroy_pending());
    // Added while it was doomed: it wakes, starts and runs once the child is rescued.
    record(child, "late", {"awake", "start", "update"});
    child.transform().set_parent(nullptr);
    EXPECT_FALSE(child.is_destroy_pending());
    // The awake held back while the child was doomed runs inside set_parent, before the next
    // frame.
    EXPECT_THAT(take(), ElementsAre("late:awake"));
    frames(1);
    // The start comes before the updates, and the parent's destroy comes last. There is no
    // "p:update", as the parent stays doomed and is skipped.
    EXPECT_THAT(take(), ElementsAre("late:start", "c:update", "late:update", "p:destroy"));
    EXPECT_EQ(world.find("c"), &child);
    EXPECT_EQ(world.find("p"), nullptr);
}

// Leaves a child under its own object as it goes.
class LeavesChild : public eng::Component {
public:
    void on_destroy() override { world().create("debris", &game_object()); }
};

// Counts the frames its repeating call and its routine run on.
class Ticking : public eng::Component {
public:
    int calls = 0;
    int steps = 0;
    void start() override {
        // The interval is half a frame, yet the test below counts one call per frame: a call that
        // falls due twice within a frame is not run twice.
        invoke_repeating(&Ticking::tick, 0.0f, 0.01f);
        start_routine(every_frame());
    }
    void tick() { ++calls; }
    eng::Routine every_frame() {
        // Has no end of its own. Each pass suspends at the co_await and counts after it, so steps
        // counts resumptions and not the start.
        for (;;) {
            co_await eng::next_frame();
            ++steps;
        }
    }
};

// Takes its target out from under its parent in late_update, after the delayed calls and
// routines of the frame came due.
class LateRescuer : public eng::Component {
public:
    eng::Handle<eng::GameObject> target;
    void late_update() override {
        if (eng::GameObject* t = target.get()) {
            t->transform().set_parent(nullptr);
            // Cleared so that the rescue happens once.
            target = nullptr;
        }
    }
};

TEST_F(Lifecycle, RescuedObjectsCallsAndRoutinesWaitedAndGoOn) {
    auto& parent = world.create("p");
    auto& child = world.create("c", &parent);
    auto& ticking = child.add_component<Ticking>();
    frames(2);
    const int calls = ticking.calls;
    const int steps = ticking.steps;
    // Were the counts still zero, the checks that they stand still would prove nothing.
    ASSERT_GT(calls, 0);
    ASSERT_GT(steps, 0);

    world.create("r").add_component<LateRescuer>().target = &child;
    world.destroy(parent); // doomed through this frame's calls and routines
    frames(1);
    // The child was rescued only in late_update, so its call and its routine were held back for
    // this frame, but not dropped.
    EXPECT_EQ(ticking.calls, calls);
    EXPECT_EQ(ticking.steps, steps);
    frames(2);
    // One call and one step for each of the two frames; the frame spent doomed is not made up for.
    EXPECT_EQ(ticking.calls, calls + 2);
    EXPECT_EQ(ticking.steps, steps + 2);
}

TEST_F(Lifecycle, ObjectDestroyedInItsOwnRightOrMovedUnderADoomedParentGoes) {
    auto& doomed = world.create("doomed");
    auto& also_destroyed = world.create("a", &doomed);
    auto& moved_in = world.create("b");
    record(also_destroyed, "a", {"destroy"});
    record(moved_in, "b", {"update", "destroy"});
    doomed.add_component<LeavesChild>(); // its child comes after the teardown has begun
    frames(1);
    take();

    world.destroy(doomed);
    world.destroy(also_destroyed);
    // Unlike a child doomed through its parent, this one was destroyed itself, so leaving the
    // parent does not save it.
    also_destroyed.transform().set_parent(nullptr);
    // The reverse case: a healthy object becomes doomed by moving under a doomed one. That is why
    // no "b:update" follows.
    moved_in.transform().set_parent(&doomed.transform());
    EXPECT_TRUE(also_destroyed.is_destroy_pending());
    EXPECT_TRUE(moved_in.is_destroy_pending());
    frames(1);
    EXPECT_THAT(take(), testing::UnorderedElementsAre("a:destroy", "b:destroy"));
    // The child that LeavesChild creates in on_destroy must be gone as well, though nothing
    // destroyed it by name.
    EXPECT_TRUE(world.objects().empty());
}

// Switches its parent back on from its own on_disable, once.
class Reviver : public eng::Component {
public:
    eng::Handle<eng::GameObject> parent;
    void on_disable() override {
        // The parent already reads as inactive while its children are being switched off, which is
        // how this tells that case from a child going off alone.
        if (eng::GameObject* p = parent.get(); p && !p->active_self()) {
            p->set_active(true);
        }
    }
};

TEST_F(Lifecycle, ParentSwitchedBackOnFromAChildsOnDisableKeepsRunning) {
    auto& parent = world.create("p");
    auto& child = world.create("c", &parent);
    auto& p = record(parent, "p", {"disable", "update"});
    auto& c = record(child, "c", {"update"});
    child.add_component<Reviver>().parent =
        &parent; // switched off before c: the list runs backwards
    frames(1);
    take();

    // The reviver's set_active(true) runs nested inside this call. When it returns, the outer call
    // must not go on to switch off what the inner one has just switched back on.
    parent.set_active(false);
    EXPECT_TRUE(parent.active_self());
    frames(1);
    // There is no "p:disable": children go off first, so the parent was revived before its own
    // recorder was reached.
    EXPECT_THAT(take(), ElementsAre("p:update", "c:update"));
    EXPECT_TRUE(p.is_active_and_enabled());
    EXPECT_TRUE(c.is_active_and_enabled());
}

// Switches a sibling on from its own on_disable.
class Switcher : public eng::Component {
public:
    eng::Handle<eng::Component> sibling;
    void on_disable() override {
        if (eng::Component* c = sibling.get()) {
            c->set_enabled(true);
        }
    }
};

TEST_F(Lifecycle, NothingIsEnabledOnceItsObjectsTeardownHasBegun) {
    auto& obj = world.create("a");
    auto& off = record(obj, "b", {"enable", "disable", "destroy"});
    off.set_enabled(false);
    obj.add_component<Switcher>().sibling = &off;
    frames(1);
    take();
    world.destroy(obj);
    frames(1);
    // The switcher's set_enabled(true) has no effect, so neither an enable nor a disable shows up.
    // The destroy still comes, as it does not depend on being enabled.
    EXPECT_THAT(take(), ElementsAre("b:destroy"));
}

TEST_F(Lifecycle, WorldTeardownRunsDisableAndDestroy) {
    auto trace_copy = trace;
    {
        // Dies at the closing brace, while the trace lives on in the fixture, so hooks run by the
        // destructor can still be read.
        eng::World w;
        w.create("a").add_component<eng::test::Recorder>(
            trace_copy, "a", std::vector<std::string>{"disable", "destroy"});
    }
    EXPECT_THAT(take(), ElementsAre("a:disable", "a:destroy"));
}

// The frame's phases skip components whose class leaves a hook empty; every way a class
// can come by a hook must still get it called.
struct Counts {
    int fixed = 0, update = 0, late = 0;
};
class UpdatesOnly : public eng::Component {
public:
    // Points to a Counts owned by the test. It must be set before the first frame, as update uses
    // it without a check.
    Counts* counts = nullptr;
    void update() override { ++counts->update; }
};
class InheritsUpdate : public UpdatesOnly {}; // the hook comes from its base
// A private override is still reached by a virtual call through the base, but code that names the
// hook through this class has no access to it. Detecting which hooks a class has must cope with
// that.
class PrivateHooks : public eng::Component {
public:
    Counts* counts = nullptr;

private:
    void fixed_update() override { ++counts->fixed; }
    void late_update() override { ++counts->late; }
};
class NoHooks : public eng::Component {};

TEST_F(Lifecycle, EveryDeclaredHookRunsWhereverItIsDeclared) {
    Counts own, inherited, hidden, copied;
    auto& obj = world.create("a");
    obj.add_component<UpdatesOnly>().counts = &own;
    obj.add_component<InheritsUpdate>().counts = &inherited;
    obj.add_component<PrivateHooks>().counts = &hidden;
    obj.add_component<NoHooks>();
    auto& original = world.create("b");
    original.add_component<InheritsUpdate>().counts = &copied;
    world.instantiate(original);
    frames(3);
    EXPECT_EQ(own.update, 3);
    EXPECT_EQ(inherited.update, 3);
    // The copy takes over the counts pointer as well, so original and copy add to the same
    // counter: two objects over three frames make 6.
    EXPECT_EQ(copied.update, 6) << "a copy keeps its hooks";
    EXPECT_EQ(hidden.late, 3) << "a private hook runs too";
    EXPECT_GT(hidden.fixed, 0);
    // Counts never fall below zero, so a sum of zero means that each of the three is zero.
    EXPECT_EQ(own.late + own.fixed + hidden.update, 0);
}

} // namespace
