/*
 * Generates an opaque grey RGBA picture that tiles, the same on every call. Pixels() samples three
 * scales of Noise at each pixel's centre, and Noise blends the four surrounding corner values that
 * Lattice hashes from cell coordinates.
 */
#include "game/scenery/PuddleTexture.h"

#include <algorithm>
#include <cmath>

namespace PuddleTexture {
namespace {

float Lattice(int x, int y, int period) {
    // The double remainder wraps negatives too: with period 6, x = 6 gives cell 0 and x = -1 gives
    // cell 5.
    auto h = static_cast<std::uint32_t>(((x % period) + period) % period * 7919 +
                                        ((y % period) + period) % period * 104729 + period);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The remainder is 0..1023, so the result covers 0..1 with both ends included.
    return static_cast<float>(h % 1024u) / 1023.0f;
}

// Smooth value noise of `period` cells across the picture, so its edges meet.
float Noise(float u, float v, int period) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // Eases the blend to zero slope at the cell borders, which avoids visible creases there.
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    const float top = Lattice(ix, iy, period) * (1 - fx) + Lattice(ix + 1, iy, period) * fx;
    const float bottom =
        Lattice(ix, iy + 1, period) * (1 - fx) + Lattice(ix + 1, iy + 1, period) * fx;
    return top * (1 - fy) + bottom * fy;
}

} // namespace

std::vector<std::uint8_t> Pixels() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Size * Size * 4));
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / Size;
            const float v = (static_cast<float>(y) + 0.5f) / Size;
            // Broad pools with ragged rims; a fifth or so of the ground lies under water.
            const float depth =
                0.65f * Noise(u, v, 6) + 0.25f * Noise(u, v, 13) + 0.1f * Noise(u, v, 29);
            // The three weights add up to 1, so depth already spans 0..1; the clamp keeps rounding
            // from overflowing the byte.
            const auto d = static_cast<std::uint8_t>(std::clamp(depth, 0.0f, 1.0f) * 255.0f);
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * Size + x) * 4)];
            p[0] = p[1] = p[2] = d;
            p[3] = 255;
        }
    }
    return rgba;
}

} // namespace PuddleTexture
