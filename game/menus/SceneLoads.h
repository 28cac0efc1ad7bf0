#pragma once
#include <string>

namespace eng {
class World;
}

// Scene loads asked for by the menus. A name the game does not know is logged and
// nothing loads, so a misnamed scene leaves the player in the menu instead of ending the
// operation half done.
namespace SceneLoads {

void Load(eng::World& world, const std::string& name);
void LoadAsync(eng::World& world, const std::string& name);

} // namespace SceneLoads
