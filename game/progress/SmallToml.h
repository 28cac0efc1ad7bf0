#pragma once
#include <toml++/toml.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The reading the small files beside the save share (best times, options, keys): a file
// larger than `maxBytes`, with a line longer than `maxLine` or with a byte beyond ASCII
// (which the parser mishandles) is refused before the TOML parser sees it (the parser descends once
// for each part of a dotted key, so a long enough key would overflow the stack), then parsed, every
// problem as "line L, column C: what".
namespace SmallToml {

struct Parsed {
    std::optional<toml::table> table;
    std::string error; // empty when table is set
};

Parsed Parse(std::string_view text, std::size_t maxBytes, std::size_t maxLine);
// "line L, column C: message" at the start of `where`.
std::string At(const toml::source_region& where, const std::string& message);

} // namespace SmallToml
