/*
 * Maps controller buttons to their text names and back through one table indexed by the enum's
 * value.
 */
#include "engine/input/PadButton.h"

#include <array>

namespace eng {
namespace {

// The order must follow PadButton, since the value is the index: Start is 6, so slot 6 reads
// "Start".
constexpr std::array<std::string_view, pad_button_count> kButtonNames = {
    "Unknown",       "A",           "B",         "X",          "Y",
    "Back",          "Start",       "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DPadUp",      "DPadDown",  "DPadLeft",   "DPadRight",
    "LeftTrigger",   "RightTrigger"};

} // namespace

std::string_view pad_button_name(PadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < kButtonNames.size() ? kButtonNames[i] : "Unknown";
}

PadButton pad_button_from_name(std::string_view name) {
    // Slot 0 is skipped, as a failed search gives Unknown anyway.
    for (std::size_t i = 1; i < kButtonNames.size(); ++i) {
        if (kButtonNames[i] == name) {
            return static_cast<PadButton>(i);
        }
    }
    return PadButton::Unknown;
}

} // namespace eng
