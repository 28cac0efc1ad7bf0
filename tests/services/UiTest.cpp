/*
 * Checks the widgets from the event up to the pointer: listeners on an event, buttons and toggles
 * that fire it, the image's fill amount, and the input system that turns presses into clicks.
 * Tests of the first kind call click() and see the result at once. Those of the input system call
 * press, release or tap, and the outcome is checked after a tick. Handlers write into one list,
 * which shows their order and their number.
 */
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A component that binds its own handler, as a menu screen binds its buttons.
class Listener final : public eng::Component {
public:
    std::vector<std::string>* log = nullptr;
    // Passing *this as the owner ties the handler to this component's life, which matters because
    // the lambda holds a bare `this`. `log` has to be set before the button is clicked, as the
    // handler uses it unchecked.
    void listen(eng::Button& button) {
        button.on_click.add_listener(*this, [this] { log->push_back("listener"); });
    }
};

// The button and the toggle sit on the same game object, so switching that object off affects
// both. The toggle starts out on, and several tests count on that.
class UiTest : public ::testing::Test {
protected:
    eng::World world;
    eng::UiInput& ui = world.add_system<eng::UiInput>();
    eng::GameObject& canvas = world.create("canvas");
    eng::Button& button = canvas.add_component<eng::Button>();
    eng::Toggle& toggle = canvas.add_component<eng::Toggle>();
    std::vector<std::string> calls;
    void frame() { world.tick(1.0f / 60.0f); }
};

// --- UiEvent and Button -------------------------------------------------------------

TEST_F(UiTest, ClickRunsHandlersInOrderAndRemovedOnesNoMore) {
    button.on_click.add_listener([this] { calls.push_back("a"); });
    eng::ListenerId b = button.on_click.add_listener([this] { calls.push_back("b"); });
    button.on_click.add_listener([this] { calls.push_back("c"); });
    EXPECT_TRUE(button.click());
    EXPECT_TRUE(button.on_click.remove_listener(b));
    // An id works once: removing it again reports false and leaves the other handlers alone.
    EXPECT_FALSE(button.on_click.remove_listener(b));
    button.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a", "c"}));

    button.on_click.remove_all_listeners();
    button.click();
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(UiTest, HandlerOfADestroyedOwnerDoesNotRun) {
    auto& owner = world.create("screen").add_component<Listener>();
    owner.log = &calls;
    owner.listen(button);
    button.on_click.add_listener([this] { calls.push_back("free"); });
    button.click();

    // Ticking before the click matters, because until the frame ends the owner still exists.
    // Afterwards only the handler without an owner is left, so "free" appears twice and "listener"
    // once.
    world.destroy(owner.game_object());
    frame(); // destruction happens at the end of the frame
    EXPECT_EQ(button.on_click.listener_count(), 1u);
    button.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"listener", "free", "free"}));
}

TEST_F(UiTest, HandlerRemovedByAnEarlierHandlerOfTheSameClickIsSkipped) {
    // Captured by reference, because the id is known only once the second handler has been added,
    // after the lambda that uses it.
    eng::ListenerId second = 0;
    button.on_click.add_listener([&] {
        calls.push_back("first");
        button.on_click.remove_listener(second);
        button.on_click.add_listener([this] { calls.push_back("late"); });
    });
    second = button.on_click.add_listener([this] { calls.push_back("second"); });
    button.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "added during the click waits";
    // The first handler refers to the local `second`, so it is dropped before that variable goes
    // away.
    button.on_click.remove_all_listeners();
}

TEST_F(UiTest, CopiedEventStartsWithoutHandlers) {
    // A copied widget's handlers could point into the original tree.
    eng::UiEvent<> original;
    original.add_listener([this] { calls.push_back("original"); });
    eng::UiEvent<> copy = original;
    copy.invoke(world.log(), "a copied event");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(copy.listener_count(), 0u);
}

// Three separate switches can stop a click: the interactable flag, the component's enabled state
// and the object's active state. The first two are put back before the next is tried, so each is
// tested by itself.
TEST_F(UiTest, ButtonThatCannotBeClickedDoesNothing) {
    button.on_click.add_listener([this] { calls.push_back("click"); });
    button.interactable = false;
    EXPECT_FALSE(button.click());
    button.interactable = true;
    button.set_enabled(false);
    EXPECT_FALSE(button.click());
    button.set_enabled(true);
    canvas.set_active(false);
    EXPECT_FALSE(button.click());
    EXPECT_TRUE(calls.empty());
}

// --- Toggle -----------------------------------------------------------------------

TEST_F(UiTest, ToggleReportsOnlyRealChanges) {
    // Two reports of false are expected: one from the first set_is_on(false), one from the click
    // that flips the toggle off again. Turning it back on without notice changes the state but
    // adds no entry.
    std::vector<bool> changes;
    toggle.on_value_changed.add_listener([&](bool on) { changes.push_back(on); });
    ASSERT_TRUE(toggle.is_on());
    toggle.set_is_on(true); // no change
    toggle.set_is_on(false);
    toggle.set_is_on(false); // no change
    toggle.set_is_on_without_notify(true);
    EXPECT_TRUE(toggle.is_on());
    toggle.click();
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle.is_on());
}

// --- Image --------------------------------------------------------------------------

TEST(ImageTest, FillAmountIsClampedToZeroOne) {
    // NaN needs a rule of its own, since it compares false with every number and can slip through
    // an ordinary clamp; it has to end up as 0. Values inside the range must be kept exactly, as
    // the comparison allows no tolerance.
    struct Row {
        float given, kept;
    };
    const Row rows[] = {
        {-0.5f, 0.0f}, // below empty: a health bar under zero health
        {0.0f, 0.0f},  // the lower end itself
        {0.3f, 0.3f},  // inside
        {1.0f, 1.0f},  // the upper end itself
        {1.7f, 1.0f},  // above full: health over 100
        {std::numeric_limits<float>::quiet_NaN(), 0.0f}, // 0/0 from an empty range
        {std::numeric_limits<float>::infinity(), 1.0f},
    };
    eng::World world;
    auto& image = world.create("bar").add_component<eng::Image>();
    for (const Row& row : rows) {
        image.set_fill_amount(row.given);
        EXPECT_EQ(image.fill_amount(), row.kept) << "given " << row.given;
    }
}

// --- UiInput ------------------------------------------------------------------------

TEST_F(UiTest, PressThenReleaseClicksAtTheStartOfTheReleaseFrame) {
    button.on_click.add_listener([this] { calls.push_back("click"); });
    ui.press(button);
    frame();
    EXPECT_TRUE(ui.is_pressed(button));
    frame();
    EXPECT_TRUE(calls.empty()) << "holding is not clicking";
    // The release is only noted here; the click comes with the next tick, and the tick after that
    // must not repeat it.
    ui.release();
    frame();
    EXPECT_FALSE(ui.is_pressed(button));
    EXPECT_EQ(calls.size(), 1u);
    frame();
    EXPECT_EQ(calls.size(), 1u) << "one release, one click";
}

TEST_F(UiTest, TapFlipsAToggleWithinOneFrame) {
    // The toggle starts on, so a single flip leaves it off; a tap counted twice would turn it back
    // on.
    ui.tap(toggle);
    frame();
    EXPECT_FALSE(toggle.is_on());
}

// Four presses that come to nothing: cancelled, on a button that can't be clicked, disabled while
// held, and destroyed while held. The button is made usable again between them, and the list is
// checked once at the end, so a click from any of them fails the test.
TEST_F(UiTest, PressesThatMustNotClick) {
    button.on_click.add_listener([this] { calls.push_back("click"); });

    ui.press(button);
    ui.cancel(); // the finger slid off
    ui.release();
    frame();

    button.interactable = false;
    ui.tap(button);
    frame();
    button.interactable = true;

    ui.press(button);
    frame();
    button.set_enabled(false); // hidden while held
    ui.release();
    frame();
    button.set_enabled(true);

    auto& doomed = world.create("popup").add_component<eng::Button>();
    doomed.on_click.add_listener([this] { calls.push_back("doomed"); });
    ui.press(doomed);
    frame();
    // The input system still holds this widget when it goes away, and the later release must cope
    // with that. `doomed` dangles after the next tick and is not used again.
    world.destroy(doomed.game_object());
    frame();
    ui.release();
    frame();

    EXPECT_TRUE(calls.empty());
}

// The second press takes over before any tick has run, so the release belongs to the toggle. It
// was on, and being off at the end means that it did get the click, while the button got none.
TEST_F(UiTest, NewPressReplacesTheHeldWidget) {
    button.on_click.add_listener([this] { calls.push_back("button"); });
    ui.press(button);
    ui.press(toggle);
    ui.release();
    frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(toggle.is_on());
}

} // namespace
