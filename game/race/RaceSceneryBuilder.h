#pragma once
#include "game/race/LevelData.h"

#include <vector>

namespace eng {
class GameObject;
class World;
} // namespace eng

// The race scene's scenery and camera settings around the levels: the one tyre-mark mesh,
// the weather (a clear day keeps the level's sky, a rainy one brings its own sky, the rain
// that follows the race camera and a dimmer light), birds on a clear day, the quality level,
// the rider's front view for the camera switch, and the per-layer drawing distances of the
// race cameras.
namespace RaceSceneryBuilder {

// `camera` is the race's chase camera; `opening` the level the scene opens with. Returns
// the roots it made, inactive, for the scene to switch on.
std::vector<eng::GameObject*> Build(eng::World& world, const LevelData::Level& opening,
                                    eng::GameObject& camera);

} // namespace RaceSceneryBuilder
