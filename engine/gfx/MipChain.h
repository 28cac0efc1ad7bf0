#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// One level of a texture's mip chain: RGBA8 pixels, top row first.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The levels below a `width` x `height` RGBA8 picture, halving down to 1 x 1 (none for a
// picture of 1 x 1). Each pixel averages the 2 x 2 pixels above it, rounded; where a side
// is odd its last row or column is left out, as the next level has half its size rounded
// down. Made on the CPU: a software driver builds a shader program to make them, which
// costs more at start than every level of the interface's pictures, and the pixels come
// out the same on every driver.
std::vector<MipLevel> mip_chain(int width, int height, const std::uint8_t* rgba);

} // namespace eng
