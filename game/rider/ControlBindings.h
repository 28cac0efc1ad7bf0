#pragma once
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Input;
}

// What each riding action is on the keyboard and on a controller: two keys and one
// button an action, set on the settings' controls page and kept in "controls.toml" in the
// data folder. The defaults are what the game has always had: the keys below, and on a
// controller the right trigger pedals, the left brakes, the d-pad steers, Y resets, X is
// the stunt, Start pauses and the right shoulder changes the camera. The stick steers
// whatever the buttons are, and B and Back stay the interface's back (pausing a race, as
// the phone's back key does) and A its confirm, so none of the three is a riding button.
class ControlBindings {
public:
    enum class Action { Pedal, Brake, Left, Right, Reset, Pause, Stunt, Camera, Count };
    static constexpr std::size_t ActionCount = static_cast<std::size_t>(Action::Count);
    static constexpr std::size_t KeysPerAction = 2;
    using Keys = std::array<eng::Key, KeysPerAction>;

    static constexpr std::size_t MaxFileBytes = 4 * 1024;
    static constexpr std::size_t MaxLineBytes = 256;

    ControlBindings(); // the defaults

    const Keys& Of(Action action) const { return keys_[Index(action)]; }
    // Makes `key` the action's first key; the second keeps the old first. A key taken from
    // another action leaves it, so one key never does two things.
    void Bind(Action action, eng::Key key);

    // The action's controller button; Unknown when it has none.
    eng::PadButton ButtonOf(Action action) const { return buttons_[Index(action)]; }
    // Makes `button` the action's one button, taking it from any other action. A button
    // that answers the interface (see MenuButton) or Unknown changes nothing.
    void BindButton(Action action, eng::PadButton button);
    // A confirms, B and Back go back: the interface's own, never an action's.
    static bool MenuButton(eng::PadButton button);

    bool Held(const eng::Input& input, Action action) const;
    bool Pressed(const eng::Input& input, Action action) const;

    // "pedal" .. "camera", as the file names them; the page's caption ("Pedal").
    static std::string_view Name(Action action);
    static std::string_view Caption(Action action);
    // "W / Up", or "-" for an action with no key.
    std::string Shown(Action action) const;
    // "Right trigger", or "-" for an action with no button.
    std::string ShownButton(Action action) const;

    struct Parsed;
    static Parsed Parse(std::string_view text);
    std::string Text() const;

    bool operator==(const ControlBindings&) const = default;

private:
    // The file's table of controller buttons, after the keys.
    static constexpr std::string_view PadTable = "pad";

    static std::size_t Index(Action action) { return static_cast<std::size_t>(action); }
    std::array<Keys, ActionCount> keys_;
    using Buttons = std::array<eng::PadButton, ActionCount>;
    Buttons buttons_;
};

struct ControlBindings::Parsed {
    std::optional<ControlBindings> bindings;
    std::string error; // empty when bindings are set
};
