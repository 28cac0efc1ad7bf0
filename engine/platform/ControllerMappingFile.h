#pragma once
#include "engine/input/ControllerMappings.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class Log;

// gamecontrollerdb.txt in the data folder: mappings of the player's own for pads SDL does
// not know, read once at start.
namespace ControllerMappingFile {

inline constexpr const char* Name = "gamecontrollerdb.txt";
// Larger files are refused unread; the whole community database is well under this.
inline constexpr std::size_t MaxBytes = 4u << 20;

struct Read {
    ControllerMappings::Parsed parsed;
    std::string error;   // why the file as a whole was refused; empty when it was read
    bool present = true; // false when there is no file (nothing to say then)
};

// Reads and checks the file at `path` for `platform`: a regular file of at most MaxBytes.
Read Load(const std::filesystem::path& path, std::string_view platform);

// Loads `data_folder`/gamecontrollerdb.txt and hands each good line to SDL, reporting bad
// lines (with their number) and what SDL refuses in the log. Call it before the first
// controller is opened. Returns how many mappings SDL took.
int Install(const std::string& data_folder, Log& log);

} // namespace ControllerMappingFile
} // namespace eng
