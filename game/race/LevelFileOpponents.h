#pragma once
#include "game/race/LevelData.h"
#include "game/race/TomlReader.h"

// The level file's opponents: [[route]], [[opponent]], [[brake_zone]] and [[intro_camera]]
// (see docs/LEVELS.md), read into `level` with every problem noted in `doc`.
namespace LevelFileOpponents {

// Largest distance from the origin and largest size, as for the rest of the file.
inline constexpr float WorldLimit = 10000.0f;
inline constexpr float SizeLimit = 1000.0f;

void Read(TomlReader::Section& root, TomlReader::Document& doc, LevelData::Level& level);

// The tables a free ride may not have, since it has no Level to carry them.
inline constexpr const char* RaceOnlyKeys[] = {"route", "opponent", "brake_zone", "intro_camera"};

} // namespace LevelFileOpponents
