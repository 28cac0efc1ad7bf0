#pragma once
#include "game/race/LevelData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads and checks one level file (TOML; the format is in docs/LEVELS.md). A file that
// cannot be parsed or breaks a rule is refused with every problem found, each with its
// line and column.
namespace LevelFile {

struct Problem {
    std::string file;
    int line = 1;
    int column = 1;
    std::string message;
    // "file:line:column: message"
    std::string ToString() const;
};

struct Result {
    std::optional<LevelData::Level> level; // set only when there are no problems
    std::vector<Problem> problems;
    bool ok() const { return level.has_value(); }
};

// Files larger than this are refused unread.
inline constexpr std::size_t MaxFileBytes = 1u << 20;

// `file` names the text in messages.
Result Parse(std::string_view text, const std::string& file);
Result Read(const std::string& path);

} // namespace LevelFile
