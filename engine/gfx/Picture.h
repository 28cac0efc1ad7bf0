#pragma once
#include "engine/gfx/MipChain.h"

#include <cstdint>
#include <vector>

namespace eng {

// A texture's pixels made away from the texture library, perhaps on another thread: RGBA8,
// top row first, `width` x `height`.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool repeat = true; // see TextureLibrary::add
    // Its mip levels as mip_chain gives them, made with it on the same thread; empty: made
    // on upload.
    std::vector<MipLevel> smaller;
};

} // namespace eng
