#pragma once
#include "engine/render/ScreenCapture.h"
#include "game/race/LevelData.h"

#include <string>

// A level seen from straight above, for the people who make levels: decks, boxes and ramps
// as their footprints (the higher, the lighter), the checkpoints numbered in the order the
// chain visits them, the start with an arrow the way it faces, the finish chequered, the
// lap line, health kits, and the opponents' routes. North (+z) is up.
namespace LevelMap {

// The picture, `size` pixels on its longer side.
eng::PixelImage Draw(const LevelData::Level& level, int size = 1024);

// `levels map FILE OUT.png`: 0 when written, 1 for a level file that cannot be read (its
// problems on standard error, as `levels check` prints them) or a failed write, 2 for an
// output path that names something other than a regular file.
int Run(const std::string& file, const std::string& out);

} // namespace LevelMap
