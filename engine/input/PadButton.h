#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

// Controller buttons the game can read, by position on a standard pad (A is the bottom
// face button, Y the top). The triggers count as buttons too, held while pulled past
// trigger_press; their analogue values are the Gamepad's.
enum class PadButton : std::uint8_t {
    Unknown,
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftTrigger,
    RightTrigger,
    Count // number of buttons; not a button
};

inline constexpr std::size_t pad_button_count = static_cast<std::size_t>(PadButton::Count);

// How far (0 .. 1) a trigger must be pulled to hold its button.
inline constexpr float trigger_press = 0.25f;

// The button's name, as the input tapes and the controls file write it ("A",
// "RightTrigger"), and back (Unknown for a name that is no button's).
std::string_view pad_button_name(PadButton button);
PadButton pad_button_from_name(std::string_view name);

} // namespace eng
