#pragma once
#include "engine/render/Material.h"
#include "game/race/LevelData.h"

namespace eng {
class GameObject;
class World;
} // namespace eng

class Level;

// Builds one level file's objects: an inactive level object holding its static world,
// checkpoints and finish, health kits, ramp cameras, fall zones and lap line. The level
// manager activates it when it is the one played.
namespace LevelBuilder {

struct Built {
    eng::GameObject* root = nullptr;  // the level object, inactive
    Level* level = nullptr;           // its Level component (numbered levels only)
    eng::GameObject* start = nullptr; // the player's start point
};

// `checkpoint` is the authored colour of a waiting checkpoint.
Built Build(eng::World& world, const LevelData::Level& data, const eng::MaterialRef& checkpoint);

} // namespace LevelBuilder
