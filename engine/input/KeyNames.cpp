/*
 * Turns a key into its text name and a name back into its key, with one table serving both
 * directions. A key's numeric value is its index in the table, so naming a key is a single lookup,
 * while finding a key by name walks the table from the front. Both directions fall back to Unknown
 * instead of failing, and neither keeps any state between calls.
 */
#include "engine/input/KeyNames.h"

#include <array>

namespace eng {
namespace {

// One name per Key, in the order of the enum: Alpha2 has the value 21, so slot 21 must read
// "Alpha2". A key added to or moved in the enum needs the same change here. The compiler rejects
// too many names but accepts too few: a name left out of the middle shifts the later ones down by
// one slot and leaves the last slot an empty view.
constexpr std::array<std::string_view, key_count> kKeyNames = {"Unknown",
                                                               "Escape",
                                                               "Return",
                                                               "Space",
                                                               "Tab",
                                                               "Backspace",
                                                               "Slash",
                                                               "Minus",
                                                               "Equals",
                                                               "Comma",
                                                               "Period",
                                                               "Up",
                                                               "Down",
                                                               "Left",
                                                               "Right",
                                                               "LeftShift",
                                                               "RightShift",
                                                               "LeftControl",
                                                               "RightControl",
                                                               "Alpha0",
                                                               "Alpha1",
                                                               "Alpha2",
                                                               "Alpha3",
                                                               "Alpha4",
                                                               "Alpha5",
                                                               "Alpha6",
                                                               "Alpha7",
                                                               "Alpha8",
                                                               "Alpha9",
                                                               "A",
                                                               "B",
                                                               "C",
                                                               "D",
                                                               "E",
                                                               "F",
                                                               "G",
                                                               "H",
                                                               "I",
                                                               "J",
                                                               "K",
                                                               "L",
                                                               "M",
                                                               "N",
                                                               "O",
                                                               "P",
                                                               "Q",
                                                               "R",
                                                               "S",
                                                               "T",
                                                               "U",
                                                               "V",
                                                               "W",
                                                               "X",
                                                               "Y",
                                                               "Z"};

} // namespace

// The view points at a string literal, so it stays valid for the whole run and the caller may keep
// it.
std::string_view key_name(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // Key::Count, or a number cast to Key from outside the enum, would index past the table; it
    // reads as "Unknown" instead.
    return i < kKeyNames.size() ? kKeyNames[i] : "Unknown";
}

// The match is exact and case-sensitive: "W" gives Key::W, "w" gives Key::Unknown.
Key key_from_name(std::string_view name) {
    // Starts at 1 because slot 0 is Unknown, which is also the answer when nothing matches.
    for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) {
            return static_cast<Key>(i);
        }
    }
    // An unrecognised name and the literal "Unknown" both end here, so a caller cannot tell them
    // apart by the result.
    return Key::Unknown;
}

} // namespace eng
