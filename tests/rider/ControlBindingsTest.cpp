/*
 * Checks the table that ties the rider's actions to keys and controller buttons, both when it is
 * changed in code and when it is read from text. Each action has up to two keys and one button,
 * and a key or button serves one action at a time. Text() writes the table and Parse() reads it
 * back, giving either bindings or an error; most tests end by sending their result through both
 * and comparing. An unbound place is Unknown in the table and is shown as a dash.
 */
#include "game/rider/ControlBindings.h"

#include <gtest/gtest.h>

namespace {

using Action = ControlBindings::Action;
using eng::Key;

using eng::PadButton;

TEST(ControlBindingsTest, TheDefaultsAreTheKeysTheGameAlwaysHadAndRoundTrip) {
    const ControlBindings keys;
    EXPECT_EQ(keys.Shown(Action::Pedal), "W / Up");
    EXPECT_EQ(keys.Shown(Action::Left), "A / Left");
    EXPECT_EQ(keys.Shown(Action::Reset), "R");
    EXPECT_EQ(keys.Shown(Action::Stunt), "2");
    // The controller as it always was: triggers ride, Y resets, X is the stunt, Start pauses.
    EXPECT_EQ(keys.ButtonOf(Action::Pedal), PadButton::RightTrigger);
    EXPECT_EQ(keys.ButtonOf(Action::Brake), PadButton::LeftTrigger);
    EXPECT_EQ(keys.ButtonOf(Action::Reset), PadButton::Y);
    EXPECT_EQ(keys.ButtonOf(Action::Stunt), PadButton::X);
    EXPECT_EQ(keys.ButtonOf(Action::Pause), PadButton::Start);
    EXPECT_EQ(keys.ShownButton(Action::Pedal), "Right trigger");
    // The defaults must survive being written and read, or saving untouched settings would change
    // them.
    const ControlBindings::Parsed again = ControlBindings::Parse(keys.Text());
    ASSERT_TRUE(again.bindings) << again.error;
    EXPECT_EQ(*again.bindings, keys);
}

// A key does one thing: bound to an action it leaves the one that had it; the action's
// old first key becomes its second.
TEST(ControlBindingsTest, BindingAKeyTakesItFromAnotherAction) {
    ControlBindings keys;
    // Pedal held W and Up: A goes in front, W moves to second place and Up drops out. Left loses A
    // but its other key stays in the second place, so code reading the table must expect an empty
    // first place.
    keys.Bind(Action::Pedal, Key::A);
    EXPECT_EQ(keys.Of(Action::Pedal), (ControlBindings::Keys{Key::A, Key::W}));
    EXPECT_EQ(keys.Of(Action::Left), (ControlBindings::Keys{Key::Unknown, Key::Left}));
    // Takes the last key Left had, so that action is now shown as a dash and can still be written
    // and read back.
    keys.Bind(Action::Reset, Key::Left);
    EXPECT_EQ(keys.Shown(Action::Left), "-");
    keys.Bind(Action::Reset, Key::Unknown); // no key: nothing changes
    EXPECT_EQ(keys.Of(Action::Reset), (ControlBindings::Keys{Key::Left, Key::R}));
    const ControlBindings::Parsed again = ControlBindings::Parse(keys.Text());
    ASSERT_TRUE(again.bindings) << again.error << keys.Text();
    EXPECT_EQ(*again.bindings, keys);
}

// A button does one thing too: bound to an action it leaves the one that had it, which then
// has none, written as "none" and read back so. The interface's own buttons are never taken.
TEST(ControlBindingsTest, BindingAButtonTakesItFromAnotherAction) {
    ControlBindings keys;
    keys.BindButton(Action::Pedal, PadButton::X);
    EXPECT_EQ(keys.ButtonOf(Action::Pedal), PadButton::X);
    EXPECT_EQ(keys.ButtonOf(Action::Stunt), PadButton::Unknown);
    EXPECT_EQ(keys.ShownButton(Action::Stunt), "-");
    EXPECT_EQ(keys.Of(Action::Pedal), ControlBindings().Of(Action::Pedal)) << "keys stay";
    // A, B and Back are kept for the menus, and Unknown is no button at all. Each is ignored, so
    // Brake keeps its trigger; in particular, binding Unknown does not unbind an action.
    for (const PadButton answers :
         {PadButton::A, PadButton::B, PadButton::Back, PadButton::Unknown}) {
        keys.BindButton(Action::Brake, answers);
        EXPECT_EQ(keys.ButtonOf(Action::Brake), PadButton::LeftTrigger)
            << eng::pad_button_name(answers);
    }
    const ControlBindings::Parsed again = ControlBindings::Parse(keys.Text());
    ASSERT_TRUE(again.bindings) << again.error << keys.Text();
    EXPECT_EQ(*again.bindings, keys);
}

TEST(ControlBindingsTest, AKeyWrittenTwiceForOneActionIsThatKeyOnceAndRoundTrips) {
    const ControlBindings::Parsed parsed = ControlBindings::Parse("brake = [\"S\", \"S\"]\n");
    ASSERT_TRUE(parsed.bindings) << parsed.error;
    // The repeat is dropped, leaving the second place empty, and is not refused as a key bound
    // twice; that error is for two different actions.
    const ControlBindings::Keys once{eng::Key::S, eng::Key::Unknown};
    EXPECT_EQ(parsed.bindings->Of(ControlBindings::Action::Brake), once);
    const ControlBindings::Parsed again = ControlBindings::Parse(parsed.bindings->Text());
    ASSERT_TRUE(again.bindings);
    EXPECT_EQ(*again.bindings, *parsed.bindings);
}

// Files written before controllers could be bound hold keys alone: they keep the default
// buttons, and a [pad] table changes only the actions it names.
TEST(ControlBindingsTest, WhatAFileLeavesOutKeepsItsDefault) {
    const ControlBindings defaults;
    const ControlBindings::Parsed keys = ControlBindings::Parse("pedal = [\"I\"]\n");
    ASSERT_TRUE(keys.bindings) << keys.error;
    EXPECT_EQ(keys.bindings->ButtonOf(Action::Pedal), PadButton::RightTrigger);
    // The reverse case: a file with only a controller table leaves the keys at their defaults.
    // Here "none" is a choice and empties the button, unlike an action left out, such as reset,
    // which keeps Y.
    const ControlBindings::Parsed pad =
        ControlBindings::Parse("[pad]\npedal = \"LeftShoulder\"\ncamera = \"none\"\n");
    ASSERT_TRUE(pad.bindings) << pad.error;
    EXPECT_EQ(pad.bindings->ButtonOf(Action::Pedal), PadButton::LeftShoulder);
    EXPECT_EQ(pad.bindings->ButtonOf(Action::Camera), PadButton::Unknown);
    EXPECT_EQ(pad.bindings->ButtonOf(Action::Reset), PadButton::Y);
    EXPECT_EQ(pad.bindings->Of(Action::Pedal), defaults.Of(Action::Pedal));
}

TEST(ControlBindingsTest, AFileThatIsNotTheFormatIsRefusedWithItsPlace) {
    struct Row {
        std::string text;
        std::string reason; // empty: accepted
    };
    std::string dotted = "a";
    // Builds a dotted key of 2001 characters, a thousand levels deep. The limit on line length
    // must refuse it, so the error names the length and not the nesting.
    for (int i = 0; i < 1000; ++i) {
        dotted += ".a";
    }
    // Places in errors point at the value, not the name: in the jump row the list opens at column
    // 8, and in the Turbo row the quote stands at column 9. Clashes are judged after the defaults
    // are filled in, so binding pedal to A fails against left although the text never mentions
    // left. The 5000 character row is one long comment and must fail on total size, which
    // therefore has to be checked before line length.
    for (const Row& row : {
             Row{"", ""},
             Row{"pedal = [\"I\"]\n", ""},
             Row{"pedal = []\n", ""},
             Row{"brake = [\"S\", \"S\"]\n", ""},
             Row{"jump = [\"J\"]\n", "line 1, column 8: unknown action \"jump\""},
             Row{"pedal = \"W\"\n", "must be a list of at most two key names"},
             Row{"pedal = [\"W\", \"Up\", \"I\"]\n", "at most two"},
             Row{"pedal = [\"Hyper\"]\n", "\"Hyper\" is not a key name"},
             Row{"pedal = [3]\n", "is not a key name"},
             Row{"pedal = [\"A\"]\n", "A is bound to both pedal and left"},
             Row{"pedal = [\n", "line"},
             Row{dotted + " = 1\n", "line 1: longer than 256 bytes"},
             Row{std::string(5000, '#'), "larger than"},
             // Controller buttons, under [pad]; a file of keys alone (above) keeps the
             // default buttons.
             Row{"pedal = [\"I\"]\n[pad]\npedal = \"A\"\n", "A answers the menus"},
             Row{"[pad]\npedal = \"LeftShoulder\"\ncamera = \"none\"\n", ""},
             Row{"pad = {stunt = \"RightStick\"}\n", ""},
             Row{"[pad]\nbrake = \"Back\"\n", "Back answers the menus"},
             Row{"[pad]\npedal = \"Turbo\"\n", "line 2, column 9: \"Turbo\" is not a controller"},
             Row{"[pad]\npedal = \"Unknown\"\n", "is not a controller button name"},
             Row{"[pad]\npedal = [\"X\"]\n", "pedal must be a controller button name or \"none\""},
             Row{"[pad]\njump = \"X\"\n", "unknown action \"jump\""},
             Row{"pad = \"X\"\n", "pad must be a table"},
             Row{"[pad]\npedal = \"Y\"\n", "Y is bound to both pedal and reset"},
             Row{"[pad]\n[pad.pedal]\n", "pedal must be a controller button name"},
         }) {
        const ControlBindings::Parsed parsed = ControlBindings::Parse(row.text);
        // An accepted row must also read back equal to itself. That covers an empty list, a button
        // set to none and the inline form of the pad table.
        if (row.reason.empty()) {
            ASSERT_TRUE(parsed.bindings) << row.text << parsed.error;
            const ControlBindings::Parsed again = ControlBindings::Parse(parsed.bindings->Text());
            ASSERT_TRUE(again.bindings) << again.error;
            EXPECT_EQ(*again.bindings, *parsed.bindings) << "written back, it reads the same";
        } else {
            // Only the first 60 characters are printed, since some rows run to thousands.
            EXPECT_FALSE(parsed.bindings) << row.text.substr(0, 60);
            // The reason need only appear somewhere in the message, so a row can give just the
            // part that matters and leave out the position.
            EXPECT_NE(parsed.error.find(row.reason), std::string::npos) << parsed.error;
        }
    }
}

} // namespace
