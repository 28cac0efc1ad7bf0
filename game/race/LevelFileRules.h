#pragma once
#include "game/race/LevelFile.h"

#include <string>
#include <string_view>

// The level file's rules: parses the TOML text and checks every table, key and value.
namespace LevelFileRules {

LevelFile::Result Check(std::string_view text, const std::string& file);

} // namespace LevelFileRules
