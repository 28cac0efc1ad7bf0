#pragma once
#include "game/city/CitySite.h"
#include "game/scenery/Quality.h"

namespace eng {
class GameObject;
class World;
} // namespace eng

// Puts the city round a level: plans it (CityPlanner), turns the plan into one mesh
// (CityMeshes) and hangs it under `parent` as "City", with the level pieces' painted
// detail as "SurfaceDetail". How much is built follows the quality level: the lowest
// builds nothing (the bare level, as cheap as it ever was), Poor and Low only the
// buildings under the decks and the paint, Medium adds the blocks around, High the
// skyline and the street lights (with halos at dusk and night), Highest the roof
// clutter, parapets round the blocks and blocks 20 m further out.
namespace CityBuilder {

void Build(eng::World& world, eng::GameObject& parent, const CitySite& site, Quality quality);

} // namespace CityBuilder
