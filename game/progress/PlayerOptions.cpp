/*
 * Turns the options text into a set of choices and back. Parse lets SmallToml apply the size
 * limits and build a table, then copies each key over a default-built PlayerOptions. One bad value
 * or unknown key rejects the whole text, so a caller gets either a complete set or an error. Text
 * writes the same keys that Parse accepts, so a new option has to be added to both.
 */
#include "game/progress/PlayerOptions.h"

#include "game/progress/SmallToml.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The interface scale: a whole percentage within the sizes the settings offer.
std::string ReadInterfaceScale(const toml::node& value, int& scale) {
    // The pointer is null for any value that is not a TOML integer, so 100.0 and a quoted "100"
    // are refused. The limits are inclusive: 80 and 125 pass, 79 and 126 do not.
    const toml::value<std::int64_t>* percent = value.as_integer();
    if (percent == nullptr || percent->get() < PlayerOptions::MinInterfaceScale ||
        percent->get() > PlayerOptions::MaxInterfaceScale) {
        return SmallToml::At(value.source(), "interface_scale must be a whole percentage from " +
                                                 std::to_string(PlayerOptions::MinInterfaceScale) +
                                                 " to " +
                                                 std::to_string(PlayerOptions::MaxInterfaceScale) +
                                                 " (100 is the size as made)");
    }
    // The range test ran on the 64-bit value, so this narrowing cannot change the number.
    scale = static_cast<int>(percent->get());
    return {};
}

} // namespace

PlayerOptions::Parsed PlayerOptions::Parse(std::string_view text) {
    SmallToml::Parsed parsed = SmallToml::Parse(text, MaxFileBytes, MaxLineBytes);
    if (!parsed.table) {
        return {std::nullopt, parsed.error};
    }
    const toml::table& root = *parsed.table;
    PlayerOptions options;
    for (const auto& [key, value] : root) {
        if (key == "interface_scale") {
            if (std::string error = ReadInterfaceScale(value, options.interface_scale);
                !error.empty()) {
                return {std::nullopt, error};
            }
            // Without this skip the key would reach the switch lookup below and be reported as
            // unknown.
            continue;
        }
        // Points at the member the key names, so one type check and one assignment serve the four
        // switches; null marks an unknown key.
        bool* choice = key == "ghost"          ? &options.ghost
                       : key == "pedal_toggle" ? &options.pedal_toggle
                       : key == "colour_blind" ? &options.colour_blind
                       : key == "camera_shake" ? &options.camera_shake
                                               : nullptr;
        if (choice != nullptr) {
            const toml::value<bool>* on = value.as_boolean();
            if (on == nullptr) {
                return {std::nullopt, SmallToml::At(value.source(), std::string(key.str()) +
                                                                        " must be true or false")};
            }
            *choice = on->get();
        } else {
            return {std::nullopt,
                    SmallToml::At(value.source(),
                                  "unknown key \"" + std::string(key.str().substr(0, 40)) + "\"")};
        }
    }
    return {options, {}};
}

// The result has to pass Parse again, so its lines and total length must stay within MaxLineBytes
// and MaxFileBytes. The scale is written without a range check; the caller keeps it within the
// limits.
std::string PlayerOptions::Text() const {
    const auto flag = [](bool on) { return on ? std::string("true\n") : std::string("false\n"); };
    return "# The player's options. Written by the game.\n\n"
           "# Draw the ghost of the level's best run while racing.\n"
           "ghost = " +
           flag(ghost) +
           "# A tap of a pedal key starts pedalling, the next tap stops it.\n"
           "pedal_toggle = " +
           flag(pedal_toggle) +
           "# The next ring cyan and the guide arrow orange, for colour-blind eyes.\n"
           "colour_blind = " +
           flag(colour_blind) +
           "# A small shake of the chase camera on hard landings.\n"
           "camera_shake = " +
           flag(camera_shake) + "# The size of the menus and the race screen, in percent (" +
           std::to_string(MinInterfaceScale) + " to " + std::to_string(MaxInterfaceScale) +
           ").\n"
           "interface_scale = " +
           std::to_string(interface_scale) + "\n";
}
