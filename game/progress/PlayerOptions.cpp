#include "game/progress/PlayerOptions.h"

#include "game/progress/SmallToml.h"

#include <algorithm>

namespace {} // namespace

PlayerOptions::Parsed PlayerOptions::Parse(std::string_view text) {
    SmallToml::Parsed parsed = SmallToml::Parse(text, MaxFileBytes, MaxLineBytes);
    if (!parsed.table) {
        return {std::nullopt, parsed.error};
    }
    const toml::table& root = *parsed.table;
    PlayerOptions options;
    for (const auto& [key, value] : root) {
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
           flag(camera_shake);
}
