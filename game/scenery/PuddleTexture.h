#pragma once
#include <cstdint>
#include <vector>

// Where rain stands on a flat roof, made by code: a picture that repeats without a seam,
// whose red channel is the water's depth (puddles from half way up, smooth at their rims).
// A wet scene lays it over the ground from above (RenderSettings::puddles).
namespace PuddleTexture {

inline constexpr const char* Name = "rain_puddles";
inline constexpr int Size = 128;
// Metres of ground one repeat covers.
inline constexpr float Tile = 14.0f;

// RGBA8, top row first; grey, opaque.
std::vector<std::uint8_t> Pixels();

} // namespace PuddleTexture
