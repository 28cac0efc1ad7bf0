#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace eng {
class GameObject;
class World;
} // namespace eng

// The roof furniture a level piece can be drawn as (`kind` on a [[box]]): the piece keeps
// its box for riding and hitting, and is drawn as the thing itself, made to fill the box.
//   "ac_unit"     an air-conditioning unit: a casing with a fan grille on top
//   "vent"        a round vent on a square curb, with a cap
//   "water_tank"  a wooden tank on legs, with a conical lid
//   "stair_hut"   the hut over a stair: walls, a roof slab and a door
//   "antenna"     a mast with cross bars and a red light on top that blinks
//   "skylight"    a low frame with glass panes
namespace RoofFurniture {

const std::vector<std::string>& Kinds();

// Adds the parts under `piece` (centred on it, filling `size`), in `color` where the
// thing takes the level's colour. An unknown kind adds nothing.
void Build(eng::World& world, eng::GameObject& piece, const std::string& kind, glm::vec3 size,
           glm::vec4 color);

} // namespace RoofFurniture
