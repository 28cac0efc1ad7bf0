/*
 * Checks, without a window or SDL, that eng::WindowFocus and eng::Gamepad hold what they are told
 * until the next World::tick. The focus tests report changes, tick, and read a listener
 * component's record and the system's own flags; the gamepad test reads the axes before and after
 * a tick.
 */
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/WindowFocus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class PauseOnFocusLoss final : public eng::Component {
public:
    std::vector<bool> heard;
    bool paused_in_update = false;
    void awake() override {
        // The component passes itself as the owner, which ties the handler's life to its own.
        world().system<eng::WindowFocus>()->add_listener(
            *this, [this](bool focused) { heard.push_back(focused); });
    }
    void update() override {
        // Kept true once set, since lost_this_frame() is back to false a frame later. It also
        // shows that the loss is already visible while components update.
        paused_in_update =
            paused_in_update || world().system<eng::WindowFocus>()->lost_this_frame();
    }
};

TEST(WindowFocus, ChangesReachListenersAtTheNextFrameStart) {
    eng::World world;
    auto& focus = world.add_system<eng::WindowFocus>();
    auto& pauser = world.create("race").add_component<PauseOnFocusLoss>();
    world.tick(1.0f / 60);
    focus.report(false);
    EXPECT_TRUE(pauser.heard.empty()) << "nothing happens between frames";
    world.tick(1.0f / 60);
    EXPECT_EQ(pauser.heard, std::vector<bool>{false});
    EXPECT_TRUE(pauser.paused_in_update);
    EXPECT_FALSE(focus.focused());
    world.tick(1.0f / 60);
    EXPECT_FALSE(focus.lost_this_frame()) << "an edge lasts one frame";
}

TEST(WindowFocus, LossAndReturnBetweenFramesStillCountsAsLoss) {
    eng::World world;
    auto& focus = world.add_system<eng::WindowFocus>();
    auto& pauser = world.create("race").add_component<PauseOnFocusLoss>();
    focus.report(false);
    focus.report(true);
    focus.report(true); // window managers repeat themselves
    world.tick(1.0f / 60);
    // Three reports reach the listener as two changes, in order; the repeated true is dropped.
    EXPECT_EQ(pauser.heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(focus.lost_this_frame());
    EXPECT_TRUE(focus.focused());
}

TEST(WindowFocus, ListenerDiesWithItsOwner) {
    eng::World world;
    auto& focus = world.add_system<eng::WindowFocus>();
    eng::GameObject& race = world.create("race");
    race.add_component<PauseOnFocusLoss>();
    world.destroy(race);
    world.tick(1.0f / 60);
    focus.report(false);
    world.tick(1.0f / 60); // would touch the destroyed component if the handler survived
    EXPECT_FALSE(focus.focused());
}

TEST(Gamepad, ValuesClampedAndZeroedWhenUnplugged) {
    eng::World world;
    auto& pad = world.add_system<eng::Gamepad>();
    pad.set_connected(1);
    pad.set_axes(-3.0f, NAN, 0.5f);
    EXPECT_EQ(pad.steer(), 0.0f) << "seen from the next frame on";
    // -3 is clamped to -1, NaN becomes 0 and 0.5 passes unchanged.
    world.tick(1.0f / 60);
    EXPECT_EQ(pad.steer(), -1.0f);
    EXPECT_EQ(pad.throttle(), 0.0f);
    EXPECT_EQ(pad.brake(), 0.5f);
    pad.set_connected(0);
    // Unplugging alone clears the axes; no new set_axes call is made.
    world.tick(1.0f / 60);
    EXPECT_EQ(pad.steer(), 0.0f);
    EXPECT_EQ(pad.brake(), 0.0f);
    EXPECT_EQ(pad.connected(), 0);
}

} // namespace
