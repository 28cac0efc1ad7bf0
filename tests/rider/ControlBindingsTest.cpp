#include "game/rider/ControlBindings.h"

#include <gtest/gtest.h>

namespace {

using Action = ControlBindings::Action;
using eng::Key;

TEST(ControlBindingsTest, TheDefaultsAreTheKeysTheGameAlwaysHadAndRoundTrip) {
    const ControlBindings keys;
    EXPECT_EQ(keys.Shown(Action::Pedal), "W / Up");
    EXPECT_EQ(keys.Shown(Action::Left), "A / Left");
    EXPECT_EQ(keys.Shown(Action::Reset), "R");
    EXPECT_EQ(keys.Shown(Action::Stunt), "Alpha2");
    const ControlBindings::Parsed again = ControlBindings::Parse(keys.Text());
    ASSERT_TRUE(again.bindings) << again.error;
    EXPECT_EQ(*again.bindings, keys);
}

// A key does one thing: bound to an action it leaves the one that had it; the action's
// old first key becomes its second.
TEST(ControlBindingsTest, BindingAKeyTakesItFromAnotherAction) {
    ControlBindings keys;
    keys.Bind(Action::Pedal, Key::A);
    EXPECT_EQ(keys.Of(Action::Pedal), (ControlBindings::Keys{Key::A, Key::W}));
    EXPECT_EQ(keys.Of(Action::Left), (ControlBindings::Keys{Key::Unknown, Key::Left}));
    keys.Bind(Action::Reset, Key::Left);
    EXPECT_EQ(keys.Shown(Action::Left), "-");
    keys.Bind(Action::Reset, Key::Unknown); // no key: nothing changes
    EXPECT_EQ(keys.Of(Action::Reset), (ControlBindings::Keys{Key::Left, Key::R}));
    const ControlBindings::Parsed again = ControlBindings::Parse(keys.Text());
    ASSERT_TRUE(again.bindings) << again.error << keys.Text();
    EXPECT_EQ(*again.bindings, keys);
}

TEST(ControlBindingsTest, AKeyWrittenTwiceForOneActionIsThatKeyOnceAndRoundTrips) {
    const ControlBindings::Parsed parsed = ControlBindings::Parse("brake = [\"S\", \"S\"]\n");
    ASSERT_TRUE(parsed.bindings) << parsed.error;
    const ControlBindings::Keys once{eng::Key::S, eng::Key::Unknown};
    EXPECT_EQ(parsed.bindings->Of(ControlBindings::Action::Brake), once);
    const ControlBindings::Parsed again = ControlBindings::Parse(parsed.bindings->Text());
    ASSERT_TRUE(again.bindings);
    EXPECT_EQ(*again.bindings, *parsed.bindings);
}

TEST(ControlBindingsTest, AFileThatIsNotTheFormatIsRefusedWithItsPlace) {
    struct Row {
        std::string text;
        std::string reason; // empty: accepted
    };
    std::string dotted = "a";
    for (int i = 0; i < 1000; ++i) {
        dotted += ".a";
    }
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
         }) {
        const ControlBindings::Parsed parsed = ControlBindings::Parse(row.text);
        if (row.reason.empty()) {
            EXPECT_TRUE(parsed.bindings) << row.text << parsed.error;
        } else {
            EXPECT_FALSE(parsed.bindings) << row.text.substr(0, 60);
            EXPECT_NE(parsed.error.find(row.reason), std::string::npos) << parsed.error;
        }
    }
}

} // namespace
