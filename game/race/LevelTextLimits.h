#pragma once
#include "game/race/LevelFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the TOML parser is never handed. It recurses once per part of a dotted key or table
// name and once per nested list or inline table, so a file of a few hundred kilobytes can
// take the whole stack; a level file needs a handful of each. Nor is it handed a character
// beyond ASCII outside strings and comments, where TOML allows none and the parser's test
// for it is undefined behaviour. The text is scanned (strings and comments skipped,
// nothing built) and refused at the first place beyond a limit.
namespace LevelTextLimits {

inline constexpr std::size_t LineBytes = 4096;
// Lists and inline tables inside each other: a route's points need 2, a camera table 2.
inline constexpr int Nesting = 8;
// Parts of one key or table name ("mission.camera.position" is 3).
inline constexpr int KeyParts = 8;

// The first limit the text goes beyond, as a problem at its place; nothing when it keeps
// to every limit (it may still be bad TOML, which the parser then says).
std::optional<LevelFile::Problem> Scan(std::string_view text, const std::string& file);

} // namespace LevelTextLimits
