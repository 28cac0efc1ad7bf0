#pragma once
#include <cstdint>

// Graphics quality levels; the gaps between the values are part of them. What each level
// adds to the one below it (the lowest draws what the game always drew, at its cost):
//   Lowest   the plain look: no city, no linear light, half the rain's drops, dry roofs
//   Poor     the buildings under the decks, lit windows' glow, no shadow map
//   Low      dust at landings and skids; in rain, wet roofs (darker, with the sky's sheen)
//   Medium   linear light, shadows, clouds, street fog, the blocks round the level; in
//            rain, puddles, the drops' splashes round the camera and the wheels' spray
//   High     (the default) the skyline, street lamps, all the rain's drops, wind streaks
//   Highest  roof clutter, parapets and a wider city
enum class Quality : std::int32_t {
    Lowest = 100,
    Poor = 190,
    Low = 200,
    Medium = 210,
    High = 300,
    Highest = 500,
};
