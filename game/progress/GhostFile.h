#pragma once
#include "engine/app/AtomicFile.h"
#include "game/progress/GhostRun.h"

#include <optional>
#include <string>

namespace eng {
class World;
}

// Where each level's ghost is kept: "ghosts/level_NN.ghost" in the data folder. Reading
// opens only a regular file no larger than the longest ghost, so a pipe or a huge file at
// the path never blocks or floods the race's start.
namespace GhostFile {

std::string Path(eng::World& world, int level);
// The level's ghost; `error` empty with no run means there is none yet.
GhostRun::Decoded Load(eng::World& world, int level);
// How long the level's ghost rides, from its file's header alone; nullopt when there is
// no ghost or its file is not one.
std::optional<float> Seconds(eng::World& world, int level);
eng::WriteResult Save(eng::World& world, int level, const GhostRun& run);

} // namespace GhostFile
