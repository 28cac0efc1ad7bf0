#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

// The facade picture every city surface is drawn with, made by code: wall, window glass
// in a grid of bays and floors, and lit windows picked by a hash. Lit windows carry alpha
// 0, which the renderer reads as "gives off the scene's glow colour" (night and dusk).
namespace CityTexture {

inline constexpr const char* Name = "city_facade";
inline constexpr int Size = 256;
// The picture covers this many bays across and floors up.
inline constexpr int Cells = 8;
// Metres of one bay and one floor.
inline constexpr float BayWidth = 3.0f;
inline constexpr float FloorHeight = 3.5f;

// Texels to point a whole face at: plain wall (roofs, streets, paint) and a lit window
// (lamps that glow at night).
inline constexpr glm::vec2 Plain{1.5f / Size, 1.5f / Size};
inline constexpr glm::vec2 Glow{(Size / Cells * 0.5f) / Size, (Size / Cells * 0.5f) / Size};

// RGBA8, top row first.
std::vector<std::uint8_t> Pixels();

} // namespace CityTexture
