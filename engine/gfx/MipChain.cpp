/*
 * Builds a texture's smaller levels by averaging blocks of 2 x 2 pixels. Each level is made from
 * the one before it, not from the full picture, so rounding carries on down the chain.
 */
#include "engine/gfx/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace eng {
namespace {

MipLevel half_of(int width, int height, const std::uint8_t* rgba) {
    MipLevel next;
    next.width = std::max(1, width / 2);
    next.height = std::max(1, height / 2);
    next.rgba.resize(static_cast<std::size_t>(next.width) * next.height * 4);
    // A side of one pixel has no neighbour to average with: it takes the same one twice.
    const std::size_t right = width > 1 ? 4 : 0;
    const std::size_t down = height > 1 ? static_cast<std::size_t>(width) * 4 : 0;
    std::uint8_t* out = next.rgba.data();
    for (int y = 0; y < next.height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(2 * y) * width * 4;
        for (int x = 0; x < next.width; ++x) {
            const std::uint8_t* a = row + static_cast<std::size_t>(2 * x) * 4;
            for (std::size_t c = 0; c < 4; ++c) {
                // Adding 2 before dividing rounds to nearest: 1 + 2 + 2 + 2 = 7 gives 9 / 4 = 2.
                const int sum = a[c] + a[c + right] + a[c + down] + a[c + down + right];
                *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return next;
}

} // namespace

std::vector<MipLevel> mip_chain(int width, int height, const std::uint8_t* rgba) {
    std::vector<MipLevel> levels;
    // Runs until both sides are 1, so a 5 x 2 picture gives 2 x 1 and then 1 x 1.
    while (width > 1 || height > 1) {
        levels.push_back(half_of(width, height, rgba));
        width = levels.back().width;
        height = levels.back().height;
        // Taken from the stored level after the push, so the source pixels stay alive for the next
        // round.
        rgba = levels.back().rgba.data();
    }
    return levels;
}

} // namespace eng
