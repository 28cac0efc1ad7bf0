#pragma once
#include <string_view>

// The name of the library that holds the game's saved classes. It is written into every
// save and promotion file; readers never interpret it, so it must never change.
inline constexpr std::string_view GameLibraryName = "RooftopBmxGame";
