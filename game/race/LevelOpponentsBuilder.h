#pragma once
#include "game/race/LevelData.h"

namespace eng {
class GameObject;
class World;
} // namespace eng

class Level;

// Builds a level's opponents under its (inactive) level object: the routes' waypoints, one
// AI car per opponent (its controller switched off until the level starts it, a skid-mark
// wheel on each wheel, brake lights), the brake zones and the intro cameras; fills the
// level's smartCarList and CamerasList.
namespace LevelOpponentsBuilder {

void Build(eng::World& world, eng::GameObject& root, const LevelData::Level& data, Level& level);

} // namespace LevelOpponentsBuilder
