#pragma once
#include "engine/input/Key.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Input;
}

// What each riding action is on the keyboard: two keys an action, set on the settings'
// controls page and kept in "controls.toml" in the data folder. The defaults are the keys
// the game has always had. A game controller keeps its own layout (triggers pedal and
// brake, the stick steers, Y resets, X is the stunt, B and Start pause).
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

    bool Held(const eng::Input& input, Action action) const;
    bool Pressed(const eng::Input& input, Action action) const;

    // "pedal" .. "camera", as the file names them; the page's caption ("Pedal").
    static std::string_view Name(Action action);
    static std::string_view Caption(Action action);
    // "W / Up", or "-" for an action with no key.
    std::string Shown(Action action) const;

    struct Parsed;
    static Parsed Parse(std::string_view text);
    std::string Text() const;

    bool operator==(const ControlBindings&) const = default;

private:
    static std::size_t Index(Action action) { return static_cast<std::size_t>(action); }
    std::array<Keys, ActionCount> keys_;
};

struct ControlBindings::Parsed {
    std::optional<ControlBindings> bindings;
    std::string error; // empty when bindings are set
};
