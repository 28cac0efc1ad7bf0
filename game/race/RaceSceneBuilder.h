#pragma once
#include <memory>
#include <string>

namespace eng {
class World;
}

class LevelLibrary;

// The race scene "Sky_Parking_Levels", built from the level files: every good numbered
// level and the free ride as inactive level objects under the level manager, the race
// screen, the rider's controls, the cameras, the spawner with one bicycle template per
// vehicle, the checkpoint registry and the ad facade.
namespace RaceSceneBuilder {

inline const std::string SceneName = "Sky_Parking_Levels";

void Build(eng::World& world, const LevelLibrary& levels);
// Registers the scene under SceneName with a builder that uses `levels`.
void Register(eng::World& world, std::shared_ptr<const LevelLibrary> levels);

} // namespace RaceSceneBuilder
