#pragma once
#include "game/city/CityPlan.h"
#include "game/city/CitySite.h"

// Lays out the city around a level, by a few rules:
// - every deck is the roof of a building whose walls go down to the street;
// - lots on a street grid around the level get blocks of seeded height and shape; a lot
//   that would stand on a deck is left out, one beside the route stays below it (the
//   rider sees down into the street), and only lots well away from the route grow tall;
// - street lights line the pavements near the level;
// - three rings of simple silhouettes stand far out as the skyline.
// The same site (seed included) always gives the same plan.
namespace CityPlanner {

// How much of the city to lay out: the lowest quality keeps only the buildings under the
// decks; `skyline` adds the far rings, `clutter` the roof furniture.
struct Detail {
    bool near_blocks = true;
    bool skyline = true;
    bool clutter = true;
    bool parapets = true;
    // How far round the level the blocks reach, metres; the skyline stands beyond.
    float reach = 110.0f;
};

CityPlan Plan(const CitySite& site, Detail detail = {});

// Clearance kept over the route, metres: no block beside the route reaches higher than
// the lowest piece's underside less this.
inline constexpr float RouteClearance = 8.0f;
// How far from the route (pieces and the path between checkpoints) a block counts as
// beside it, metres.
inline constexpr float RouteMargin = 6.0f;
// Blocks within this distance of the route stay low enough to leave the camera free.
inline constexpr float TallDistance = 22.0f;

} // namespace CityPlanner
