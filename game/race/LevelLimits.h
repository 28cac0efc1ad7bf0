#pragma once
#include <cstddef>

// How much one level may hold, so that whatever `levels check` passes plays at full frame
// rate (bench_race measures a level at these limits; docs/LEVELS.md states them).
namespace LevelLimits {

// Solid pieces: decks, boxes and ramps together.
inline constexpr std::size_t Pieces = 1000;
// Trigger volumes: checkpoints, health kits, fall zones, brake zones and ramp cameras.
inline constexpr std::size_t Triggers = 200;
inline constexpr std::size_t Opponents = 8;
// Points of all routes together.
inline constexpr std::size_t RoutePoints = 500;
inline constexpr std::size_t IntroCameras = 16;
// Other pieces one piece may lie mostly inside (drawn over each other every frame).
inline constexpr std::size_t Overlaps = 4;

} // namespace LevelLimits
