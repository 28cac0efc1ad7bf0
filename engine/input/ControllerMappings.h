#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Extra controller mappings, one a line, in the text format of SDL's game controller
// database: "GUID,name,element:binding,...,platform:NAME,". Every line is checked before
// it goes anywhere near SDL, so a typo is reported with its line number instead of a pad
// that silently does nothing.
namespace eng::ControllerMappings {

// Longest line taken; the longest real mappings are a few hundred bytes.
inline constexpr std::size_t MaxLineBytes = 2048;
// Longest controller name.
inline constexpr std::size_t MaxNameBytes = 255;

// Why `line` is not a mapping, or empty when it is one.
std::string CheckLine(std::string_view line);

struct Parsed {
    std::vector<std::string> mappings; // the good lines for this platform, in file order
    std::vector<std::string> problems; // "file:line: message", one for each bad line
    int other_platform = 0;            // good lines for another platform, left out
};

// Checks every line of `text`; blank lines and "#" comments are skipped. A good line that
// names a platform other than `platform` (SDL's name for this one, e.g. "Linux") is left
// out, as SDL's own reader leaves it out. `file` names the text in problems.
Parsed Parse(std::string_view text, std::string_view file, std::string_view platform);

} // namespace eng::ControllerMappings
