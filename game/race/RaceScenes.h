#pragma once
#include <string>

namespace eng {
class World;
}

// Scene changes and sound shared by the race's screens.
namespace RaceScenes {

inline const std::string MenuScene = "UIScene";

// The scene of environment 1, 2 or 3 (MConstants::Env_1..3), or nullptr for another number.
const std::string* EnvironmentScene(int environment);
// Asks for the scene load; a scene the program does not know is one log line instead.
void Load(eng::World& world, const std::string& scene);
// The listener's volume back to 1 when the saved sound setting is on; else it stays muted.
void RestoreSound();

} // namespace RaceScenes
