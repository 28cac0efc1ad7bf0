#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The player's choices that the save record has no room for, kept in "options.toml" in the
// data folder. Each key has a default, so a missing file or key leaves that choice as it is
// out of the box; an unknown key is kept out of the way of the next version's keys.
struct PlayerOptions {
    // Draw the ghost of the level's best run while racing.
    bool ghost = true;
    // A tap of a pedal key starts pedalling and the next stops it, instead of holding it.
    bool pedal_toggle = false;
    // Rings and guide arrow in colours that stay apart for every common colour blindness:
    // the next ring cyan instead of green, the arrow orange instead of yellow.
    bool colour_blind = false;
    // The chase camera gives a small shake when the bicycle lands hard.
    bool camera_shake = true;
    // How large the menus and the race screen are drawn, in percent of their size as laid
    // out, from MinInterfaceScale to MaxInterfaceScale; default 100. The largest is as far
    // as every page still fits a window of any shape.
    int interface_scale = 100;

    static constexpr int MinInterfaceScale = 80;
    static constexpr int MaxInterfaceScale = 125;

    static constexpr std::size_t MaxFileBytes = 4 * 1024;
    static constexpr std::size_t MaxLineBytes = 256;

    struct Parsed;
    static Parsed Parse(std::string_view text);
    std::string Text() const;

    bool operator==(const PlayerOptions&) const = default;
};

struct PlayerOptions::Parsed {
    std::optional<PlayerOptions> options;
    std::string error; // empty when options holds the choices
};
