#include "game/city/CityTexture.h"

#include <algorithm>

namespace CityTexture {
namespace {

std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

} // namespace

std::vector<std::uint8_t> Pixels() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Size * Size * 4));
    const int cell = Size / Cells;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const int cx = x / cell, cy = y / cell;
            const int lx = x % cell, ly = y % cell;
            // The window: most of the bay's width, the middle of the floor.
            const bool window = lx >= 5 && lx < cell - 5 && ly >= 9 && ly < cell - 6;
            // Cell (0, 0) is always lit: lamps point at it.
            const bool lit = (cx == 0 && cy == 0) ||
                             (Mix(static_cast<std::uint32_t>(cx * 31 + cy * 977)) % 100) < 38;
            const std::uint32_t grain = Mix(static_cast<std::uint32_t>(x * 7919 + y * 104729)) % 18;
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * Size + x) * 4)];
            if (window) {
                // Glass: dark blue-grey, a little lighter at the top where it takes the sky.
                const int sheen = std::max(0, 30 - (ly - 9) * 2);
                p[0] = static_cast<std::uint8_t>(70 + sheen);
                p[1] = static_cast<std::uint8_t>(86 + sheen);
                p[2] = static_cast<std::uint8_t>(108 + sheen);
                p[3] = lit ? 0 : 255;
            } else {
                // Wall: near white (the vertex colour gives the paint), a darker sill band.
                const bool sill = ly >= cell - 6 && ly < cell - 4;
                const int v = (sill ? 200 : 240) - static_cast<int>(grain);
                const auto b = static_cast<std::uint8_t>(v);
                p[0] = b, p[1] = b, p[2] = b, p[3] = 255;
            }
        }
    }
    return rgba;
}

} // namespace CityTexture
