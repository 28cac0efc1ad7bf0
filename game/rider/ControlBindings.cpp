/*
 * Holds up to two keys and one controller button for each riding action, answers whether an action
 * is held or pressed, and converts the bindings to and from TOML. A new object starts with the
 * defaults in Actions(). Bind and BindButton take the key or button away from its former action,
 * so one input does not drive two; Parse lays a file over the defaults and refuses it when two
 * actions share an input. Text writes what Parse reads. Unknown marks an empty slot throughout and
 * has to be skipped wherever slots are compared or asked about.
 */
#include "game/rider/ControlBindings.h"

#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

#include "game/progress/SmallToml.h"

#include <algorithm>

namespace {

using eng::Key;
using Action = ControlBindings::Action;

using eng::PadButton;

// `name` is the spelling in the file and in messages, `caption` the one for display, and the rest
// are the defaults. Changing a name makes files that use the old one fail as an unknown action.
struct ActionInfo {
    std::string_view name;
    std::string_view caption;
    ControlBindings::Keys keys;
    PadButton button;
};

// A row's position is the number of its Action, so rows and enum must keep the same order. No key
// or button may appear in two rows: Parse starts from these defaults, and a clash here would make
// it refuse even an empty file.
const std::array<ActionInfo, ControlBindings::ActionCount>& Actions() {
    static const std::array<ActionInfo, ControlBindings::ActionCount> actions{{
        {"pedal", "Pedal", {Key::W, Key::Up}, PadButton::RightTrigger},
        {"brake", "Brake", {Key::S, Key::Down}, PadButton::LeftTrigger},
        {"left", "Left", {Key::A, Key::Left}, PadButton::DPadLeft},
        {"right", "Right", {Key::D, Key::Right}, PadButton::DPadRight},
        {"reset", "Reset", {Key::R, Key::Unknown}, PadButton::Y},
        {"pause", "Pause", {Key::Escape, Key::P}, PadButton::Start},
        {"stunt", "Stunt", {Key::Alpha2, Key::Unknown}, PadButton::X},
        {"camera", "Camera", {Key::C, Key::Unknown}, PadButton::RightShoulder},
    }};
    return actions;
}

// How the page shows a button, in the order of eng::PadButton.
constexpr std::array<std::string_view, eng::pad_button_count> ButtonCaptions = {"-",
                                                                                "A",
                                                                                "B",
                                                                                "X",
                                                                                "Y",
                                                                                "Back",
                                                                                "Start",
                                                                                "Left stick",
                                                                                "Right stick",
                                                                                "Left shoulder",
                                                                                "Right shoulder",
                                                                                "D-pad up",
                                                                                "D-pad down",
                                                                                "D-pad left",
                                                                                "D-pad right",
                                                                                "Left trigger",
                                                                                "Right trigger"};

// What the file writes for an action without a button.
constexpr std::string_view NoButton = "none";

// The match is exact, including case; the row number found becomes the Action.
std::optional<Action> ActionNamed(std::string_view name) {
    for (std::size_t i = 0; i < ControlBindings::ActionCount; ++i) {
        if (Actions()[i].name == name) {
            return static_cast<Action>(i);
        }
    }
    return std::nullopt;
}

} // namespace

ControlBindings::ControlBindings() {
    for (std::size_t i = 0; i < ActionCount; ++i) {
        keys_[i] = Actions()[i].keys;
        buttons_[i] = Actions()[i].button;
    }
}

// These buttons stay with the menus: BindButton ignores them and ReadButton refuses them with a
// message.
bool ControlBindings::MenuButton(PadButton button) {
    return button == PadButton::A || button == PadButton::B || button == PadButton::Back;
}

void ControlBindings::BindButton(Action action, PadButton button) {
    // Such a button is ignored without notice, and the action keeps the one it had.
    if (button == PadButton::Unknown || MenuButton(button)) {
        return;
    }
    // The button is cleared everywhere before it is assigned; the other way round would wipe the
    // new binding. Giving the brake the pedal's RightTrigger leaves the pedal with no button and
    // LeftTrigger unused.
    std::replace(buttons_.begin(), buttons_.end(), button, PadButton::Unknown);
    buttons_[Index(action)] = button;
}

void ControlBindings::Bind(Action action, Key key) {
    if (key == Key::Unknown) {
        return;
    }
    // The key is removed from both slots of every action, this one included, so it can't end up
    // bound twice. Another action may be left with one key or none.
    for (Keys& keys : keys_) {
        for (Key& bound : keys) {
            if (bound == key) {
                bound = Key::Unknown;
            }
        }
    }
    Keys& mine = keys_[Index(action)];
    // The new key takes the first slot, the former first moves to the second and the former second
    // is lost: W and Up with S added become S and W. If the first slot is empty, the second is
    // left alone, so an empty slot does not push out a working key. Binding Up to W and Up just
    // swaps them.
    if (mine[0] != Key::Unknown) {
        mine[1] = mine[0];
    }
    mine[0] = key;
}

// Either key or the button is enough. Empty slots are skipped before the input is asked.
bool ControlBindings::Held(const eng::Input& input, Action action) const {
    const Keys& keys = Of(action);
    const PadButton button = ButtonOf(action);
    return std::any_of(keys.begin(), keys.end(),
                       [&](Key k) { return k != Key::Unknown && input.held(k); }) ||
           (button != PadButton::Unknown && input.held(button));
}

// Combines the two keys and the button as Held does, so a change to the rule belongs in both.
bool ControlBindings::Pressed(const eng::Input& input, Action action) const {
    const Keys& keys = Of(action);
    const PadButton button = ButtonOf(action);
    return std::any_of(keys.begin(), keys.end(),
                       [&](Key k) { return k != Key::Unknown && input.pressed(k); }) ||
           (button != PadButton::Unknown && input.pressed(button));
}

std::string_view ControlBindings::Name(Action action) {
    return Actions()[Index(action)].name;
}

std::string_view ControlBindings::Caption(Action action) {
    return Actions()[Index(action)].caption;
}

// The separator depends on the text so far, not on the slot, so an empty first slot leaves no
// stray slash.
std::string ControlBindings::Shown(Action action) const {
    std::string shown;
    for (const Key key : Of(action)) {
        if (key == Key::Unknown) {
            continue;
        }
        // The file's name of a digit key is "Alpha2"; the key's cap says "2".
        std::string_view name = eng::key_name(key);
        // The length test limits this to "Alpha" followed by one character.
        if (name.size() == 6 && name.starts_with("Alpha")) {
            name.remove_prefix(5);
        }
        shown += (shown.empty() ? "" : " / ") + std::string(name);
    }
    return shown.empty() ? "-" : shown;
}

std::string ControlBindings::ShownButton(Action action) const {
    // The button's number is the index, so a new eng::PadButton needs its caption at the same
    // position.
    return std::string(ButtonCaptions[static_cast<std::size_t>(ButtonOf(action))]);
}

namespace {

using Parsed = ControlBindings::Parsed;

// A Parsed without bindings, its message marked with the place of `where`. The Read functions
// below return one only on failure; an empty optional from them means the value was accepted.
Parsed Refused(const toml::node& where, const std::string& message) {
    return {std::nullopt, SmallToml::At(where.source(), message)};
}

// One action's line of keys: a list of at most two key names.
std::optional<Parsed> ReadKeys(std::string_view action, const toml::node& value,
                               ControlBindings::Keys& keys) {
    const toml::array* list = value.as_array();
    if (list == nullptr || list->size() > ControlBindings::KeysPerAction) {
        return Refused(value, std::string(action) + " must be a list of at most two key names");
    }
    // Both slots are emptied first, so a line replaces the default keys instead of adding to them:
    // pedal = ["W"] drops Up, and pedal = [] leaves the pedal without a key.
    keys = {Key::Unknown, Key::Unknown};
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::optional<std::string> name = (*list)[i].value<std::string>();
        // An item that is not a text has no name to look up; it is refused like an unknown name
        // and quoted as "?".
        keys[i] = name ? eng::key_from_name(*name) : Key::Unknown;
        if (keys[i] == Key::Unknown) {
            return Refused((*list)[i], "\"" + (name ? name->substr(0, 40) : std::string("?")) +
                                           "\" is not a key name");
        }
    }
    // A key written twice for one action ("S", "S") is that key once.
    if (keys[1] == keys[0]) {
        keys[1] = Key::Unknown;
    }
    return std::nullopt;
}

// One action's controller button: a button name, or "none".
std::optional<Parsed> ReadButton(std::string_view action, const toml::node& value,
                                 PadButton& button) {
    const std::optional<std::string> name = value.value<std::string>();
    if (!name) {
        return Refused(value, std::string(action) + " must be a controller button name or \"" +
                                  std::string(NoButton) + "\"");
    }
    // Unknown is the result both for "none" and for a name that isn't recognised, so the text is
    // compared again below to tell them apart.
    button = *name == NoButton ? PadButton::Unknown : eng::pad_button_from_name(*name);
    if (button == PadButton::Unknown && *name != NoButton) {
        return Refused(value, "\"" + name->substr(0, 40) + "\" is not a controller button name");
    }
    if (ControlBindings::MenuButton(button)) {
        return Refused(value, *name + " answers the menus (A confirms, B and Back go back); " +
                                  "give " + std::string(action) + " another button");
    }
    return std::nullopt;
}

Parsed UnknownAction(const toml::key& key, const toml::node& value) {
    return Refused(value, "unknown action \"" + std::string(key.str().substr(0, 40)) + "\"");
}

// The [pad] table: an action's button a line.
template <typename Buttons>
std::optional<Parsed> ReadPad(const toml::node& value, Buttons& buttons) {
    const toml::table* pad = value.as_table();
    if (pad == nullptr) {
        return Refused(value, "pad must be a table of an action's controller button");
    }
    // Only the actions listed are changed; the others keep their default button.
    for (const auto& [key, button] : *pad) {
        const std::optional<Action> action = ActionNamed(key.str());
        if (!action) {
            return UnknownAction(key, button);
        }
        if (std::optional<Parsed> refused =
                ReadButton(key.str(), button, buttons[static_cast<std::size_t>(*action)])) {
            return refused;
        }
    }
    return std::nullopt;
}

// The first thing bound to two actions, said as "X is bound to both a and b".
template <typename Things, typename Named>
std::string Twice(const std::array<Things, ControlBindings::ActionCount>& bound, Named named) {
    // b starts after a, so each pair is compared once and no action with itself. `named` returns
    // the name of what the two share, or nothing; an empty result here means no clash.
    for (std::size_t a = 0; a < ControlBindings::ActionCount; ++a) {
        for (std::size_t b = a + 1; b < ControlBindings::ActionCount; ++b) {
            if (const std::optional<std::string> shared = named(bound[a], bound[b])) {
                return *shared + " is bound to both " + std::string(Actions()[a].name) + " and " +
                       std::string(Actions()[b].name);
            }
        }
    }
    return {};
}

} // namespace

ControlBindings::Parsed ControlBindings::Parse(std::string_view text) {
    SmallToml::Parsed parsed = SmallToml::Parse(text, MaxFileBytes, MaxLineBytes);
    if (!parsed.table) {
        return {std::nullopt, parsed.error};
    }
    // Starts from the defaults, so an action the file leaves out keeps its own keys and button.
    ControlBindings bindings;
    for (const auto& [key, value] : *parsed.table) {
        if (key.str() == PadTable) {
            if (std::optional<Parsed> refused = ReadPad(value, bindings.buttons_)) {
                return *refused;
            }
            continue;
        }
        const std::optional<Action> action = ActionNamed(key.str());
        if (!action) {
            return UnknownAction(key, value);
        }
        if (std::optional<Parsed> refused =
                ReadKeys(key.str(), value, bindings.keys_[Index(*action)])) {
            return *refused;
        }
    }
    // Checked only after the whole file is read, so two actions may swap keys in either order.
    // Defaults count too: a file with just brake = ["W"] is refused, because the pedal still has
    // W.
    std::string twice = Twice(bindings.keys_, [](const Keys& a, const Keys& b) {
        for (const Key key : a) {
            // Without the test for Unknown, the empty second slots of reset and stunt would count
            // as a shared key.
            if (key != Key::Unknown && std::find(b.begin(), b.end(), key) != b.end()) {
                return std::optional<std::string>(eng::key_name(key));
            }
        }
        return std::optional<std::string>();
    });
    // Buttons are compared only when the keys have no clash, as a single message is returned.
    if (twice.empty()) {
        twice = Twice(bindings.buttons_, [](PadButton a, PadButton b) {
            return a != PadButton::Unknown && a == b
                       ? std::optional<std::string>(eng::pad_button_name(a))
                       : std::nullopt;
        });
    }
    if (!twice.empty()) {
        return {std::nullopt, twice};
    }
    return {bindings, {}};
}

std::string ControlBindings::Text() const {
    std::string out =
        "# The riding keys, two at most an action, and below [pad] each action's controller\n"
        "# button (\"none\": no button). Written by the game's controls page.\n\n";
    // Every action is written, even with an empty list; a line left out would bring its default
    // keys back on the next Parse.
    for (std::size_t i = 0; i < ActionCount; ++i) {
        out += std::string(Actions()[i].name) + " = [";
        // The comma depends on what has been written, since the first slot may be empty. A key
        // held only in the second slot therefore comes back in the first.
        bool first = true;
        for (const Key key : keys_[i]) {
            if (key != Key::Unknown) {
                out += (first ? "\"" : ", \"") + std::string(eng::key_name(key)) + "\"";
                first = false;
            }
        }
        out += "]\n";
    }
    // This has to follow all the key lines: in TOML, lines after a table header belong to that
    // table.
    out += "\n[" + std::string(PadTable) + "]\n";
    for (std::size_t i = 0; i < ActionCount; ++i) {
        // An empty slot is written as the word ReadButton accepts for it, so an action without a
        // button does not fall back to its default.
        const std::string_view button =
            buttons_[i] == PadButton::Unknown ? NoButton : eng::pad_button_name(buttons_[i]);
        out += std::string(Actions()[i].name) + " = \"" + std::string(button) + "\"\n";
    }
    return out;
}
