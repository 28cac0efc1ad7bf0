/*
 * Drives the interface's focus with simulated keys and pad buttons and checks where it lands and
 * what gets clicked. Each test presses a key through the input system, ticks the world so the
 * focus system can react, then reads the focused widget's name. Clicks come back through the
 * buttons' handlers, which append their names to one string, so both the order and the number of
 * clicks show. The grid's positions decide the expected neighbours.
 */
#include "engine/ui/UiFocus.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Key;

// A 3 x 2 grid of buttons (a b c over d e f) on a 1280 x 720 canvas, and a popup that
// can open over them.
class UiFocusTest : public ::testing::Test {
protected:
    eng::World world;
    eng::Input& input = world.add_system<eng::Input>();
    eng::UiInput& ui = world.add_system<eng::UiInput>();
    eng::UiFocus& focus = world.add_system<eng::UiFocus>();
    eng::GameObject& canvas = world.create("canvas");
    std::string clicks;

    UiFocusTest() {
        canvas.add_component<eng::Canvas>();
        const char* names[] = {"a", "b", "c", "d", "e", "f"};
        for (int i = 0; i < 6; ++i) {
            // The column is i % 3 and the row i / 3, divided as integers before the cast. For "e",
            // i = 4 gives column 1 and row 1, so its centre is (600, 200). The y axis points up,
            // so the second row has the smaller y.
            const glm::vec2 at{300.0f + 300.0f * static_cast<float>(i % 3),
                               500.0f - 300.0f * static_cast<float>(i / 3)};
            button(names[i], canvas, at);
        }
    }
    // Both anchors sit on the parent's corner at the origin, which makes the offsets plain canvas
    // coordinates: a 120 x 60 box centred on `at`. The handler copies the name because it outlives
    // this call.
    eng::Button& button(const std::string& name, eng::GameObject& parent, glm::vec2 at) {
        eng::GameObject& o = world.create(name, &parent);
        auto& rt = o.add_component<eng::RectTransform>();
        rt.anchor_min = rt.anchor_max = glm::vec2(0.0f);
        rt.offset_min = at - glm::vec2(60.0f, 30.0f);
        rt.offset_max = at + glm::vec2(60.0f, 30.0f);
        auto& b = o.add_component<eng::Button>();
        b.on_click.add_listener([this, name] { clicks += name; });
        return b;
    }
    // The press and the release each get a frame of their own, so the systems see the key go down
    // and come up again before the next key. Works for keyboard keys and pad buttons alike.
    template <typename KeyOrButton> void key(KeyOrButton k) {
        input.press(k);
        frame();
        input.release(k);
        frame();
    }
    void frame() { world.tick(1.0f / 60.0f); }
    std::string focused() const {
        const eng::Component* c = focus.focused();
        return c ? c->game_object().name : "";
    }
};

TEST_F(UiFocusTest, ArrowsMoveToTheNearestWidgetThatWay) {
    EXPECT_EQ(focused(), "") << "nothing is focused until a navigation key";
    key(Key::Down);
    ASSERT_EQ(focused(), "f") << "the first arrow picks the top-most widget";
    struct Move {
        Key key;
        const char* to;
    };
    // The focus starts on "f" and each row goes on from where the last one ended, so the order
    // matters. At an edge the focus stays put instead of wrapping round: Up from "a" gives "a",
    // Right from "c" gives "c".
    const Move moves[] = {
        {Key::Left, "e"},  {Key::Left, "d"}, {Key::Left, "d"}, // nothing further left
        {Key::Up, "a"},    {Key::Up, "a"},   {Key::Right, "b"}, {Key::Down, "e"},
        {Key::Right, "f"}, {Key::Up, "c"},   {Key::Right, "c"},
    };
    for (const Move& m : moves) {
        key(m.key);
        EXPECT_EQ(focused(), m.to);
    }
    EXPECT_EQ(clicks, "") << "moving never clicks";
}

TEST_F(UiFocusTest, ReturnTapsTheFocusedWidgetOnce) {
    key(Key::Return);
    EXPECT_EQ(clicks, "") << "Return with nothing focused does nothing";
    key(Key::Down);
    key(Key::Left);
    input.press(Key::Return);
    for (int i = 0; i < 5; ++i) {
        frame(); // held down: one press, one click
    }
    input.release(Key::Return);
    frame();
    EXPECT_EQ(clicks, "e");
}

// A controller walks the interface as the keys do: the d-pad moves the focus, A taps.
TEST_F(UiFocusTest, TheDpadMovesAndATaps) {
    key(eng::PadButton::DPadDown);
    EXPECT_EQ(focused(), "f");
    key(eng::PadButton::DPadLeft);
    EXPECT_EQ(focused(), "e");
    key(eng::PadButton::DPadUp);
    EXPECT_EQ(focused(), "b");
    key(eng::PadButton::X); // not the interface's
    EXPECT_EQ(clicks, "");
    key(eng::PadButton::A);
    EXPECT_EQ(clicks, "b");
}

TEST_F(UiFocusTest, SkipsUnclickableWidgets) {
    // With "e" out of play, Left from "f" must pass over it and reach "d", 600 units away.
    world.find("e")->get_component<eng::Button>()->interactable = false;
    key(Key::Down);
    key(Key::Left);
    EXPECT_EQ(focused(), "d");
}

TEST_F(UiFocusTest, FocusStaysInsideTheTopPopup) {
    // Puts the focus on "f" first, so the popup opens over a widget that already has it.
    key(Key::Down);
    eng::GameObject& popup = world.create("popup", &canvas);
    auto& sheet = popup.add_component<eng::RectTransform>();
    sheet.anchor_min = glm::vec2(0.0f), sheet.anchor_max = glm::vec2(1.0f); // the whole screen
    popup.add_component<eng::Image>(); // its backdrop takes the taps
    button("yes", popup, {500.0f, 300.0f});
    button("no", popup, {800.0f, 300.0f});
    struct Move {
        Key key;
        const char* to;
    };
    // The grid has widgets beyond the popup's in these directions: "b" lies above "yes", "e" below
    // it and "f" to the right of "no". Staying on "yes" or "no" shows that the covered page is out
    // of reach.
    const Move moves[] = {
        {Key::Left, "no"}, // the page's widget is hidden: start on the popup's top-most
        {Key::Left, "yes"}, {Key::Left, "yes"}, {Key::Up, "yes"},
        {Key::Down, "yes"}, {Key::Right, "no"}, {Key::Right, "no"},
    };
    for (const Move& m : moves) {
        key(m.key);
        EXPECT_EQ(focused(), m.to);
    }
    key(Key::Return);
    EXPECT_EQ(clicks, "no");
}

TEST_F(UiFocusTest, NoFocusWhileTheGameHasTheArrows) {
    focus.enabled = false;
    for (Key k : {Key::Down, Key::Left, Key::Return}) {
        key(k);
    }
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(clicks, "");
    // The keys pressed while the system was off have left nothing behind: the next arrow counts as
    // the first and picks "f" again.
    focus.enabled = true;
    key(Key::Down);
    EXPECT_EQ(focused(), "f");
    focus.enabled = false;
    // The focus is read only after a tick with the system switched off.
    frame();
    EXPECT_EQ(focused(), "") << "a race going live drops the focus";
}

} // namespace
