#include "game/progress/PlayerOptions.h"

#include <toml++/toml.h>

#include <algorithm>

namespace {

std::string At(const toml::source_region& where, const std::string& message) {
    return "line " + std::to_string(where.begin.line) + ", column " +
           std::to_string(where.begin.column) + ": " + message;
}

// The first line longer than `most` bytes, or 0: such lines are refused before parsing,
// since the parser descends once for each part of a dotted key.
std::size_t LongLine(std::string_view text, std::size_t most) {
    std::size_t line = 1;
    for (std::size_t start = 0; start < text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end - start > most) {
            return line;
        }
        start = end + 1;
    }
    return 0;
}

} // namespace

PlayerOptions::Parsed PlayerOptions::Parse(std::string_view text) {
    if (text.size() > MaxFileBytes) {
        return {std::nullopt, "larger than " + std::to_string(MaxFileBytes) + " bytes"};
    }
    if (const std::size_t line = LongLine(text, MaxLineBytes)) {
        return {std::nullopt, "line " + std::to_string(line) + ": longer than " +
                                  std::to_string(MaxLineBytes) + " bytes"};
    }
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error& error) {
        return {std::nullopt, At(error.source(), std::string(error.description()))};
    }
    PlayerOptions options;
    for (const auto& [key, value] : root) {
        bool* choice = key == "ghost"          ? &options.ghost
                       : key == "pedal_toggle" ? &options.pedal_toggle
                       : key == "colour_blind" ? &options.colour_blind
                                               : nullptr;
        if (choice != nullptr) {
            const toml::value<bool>* on = value.as_boolean();
            if (on == nullptr) {
                return {std::nullopt,
                        At(value.source(), std::string(key.str()) + " must be true or false")};
            }
            *choice = on->get();
        } else {
            return {
                std::nullopt,
                At(value.source(), "unknown key \"" + std::string(key.str().substr(0, 40)) + "\"")};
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
           flag(colour_blind);
}
