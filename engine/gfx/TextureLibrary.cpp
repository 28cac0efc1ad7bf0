/*
 * Turns RGBA pixels into OpenGL textures kept by name, so construction, destruction, uploads and
 * get() need a current context. Pixels given directly and pictures finished by a future both end
 * in store(), which checks the size, drops the old texture of that name and has make() upload the
 * new one. A pending picture waits in later_ until take_finished() or get() passes it to take().
 * Lookups that find nothing fall back to the white texture.
 */
#include "engine/gfx/TextureLibrary.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/gfx/MipChain.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

namespace eng {
namespace {

using Pattern = std::function<std::uint8_t(int x, int y)>; // grey level at a pixel

std::vector<std::uint8_t> grey(int size, const Pattern& level) {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t g = level(x, y);
            out.insert(out.end(), {g, g, g, 255});
        }
    }
    return out;
}

// The colour stays white even where alpha is 0, so filtering across the rim blends no dark fringe
// in. For size 64 the radius is 32: a pixel centre 31.25 away gets alpha 0.75, stored as 191, and
// the corners get 0.
std::vector<std::uint8_t> disc(int size) {
    std::vector<std::uint8_t> out;
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const float a = std::clamp(r - d, 0.0f, 1.0f); // one pixel of soft edge
            out.insert(out.end(), {255, 255, 255, static_cast<std::uint8_t>(a * 255.0f)});
        }
    }
    return out;
}

} // namespace

TextureLibrary::TextureLibrary(Log& log) : log_(&log) {
    const std::uint8_t one[4] = {255, 255, 255, 255};
    // Kept outside textures_, so no add() can replace or delete the fallback.
    white_ = make(1, 1, one, true);
    add("checker", 64, 64,
        grey(64, [](int x, int y) -> std::uint8_t { return ((x / 8 + y / 8) % 2) ? 255 : 200; }));
    // Bands are 16 pixels wide, so the pattern has a period of 32, which divides 64 and lets the
    // tile repeat without a seam.
    add("stripes", 64, 64,
        grey(64, [](int x, int y) -> std::uint8_t { return ((x + y) / 16) % 2 ? 255 : 60; }));
    add("noise", 64, 64, grey(64, [](int x, int y) -> std::uint8_t {
            // A fixed hash, so the speckle is the same every run.
            unsigned h =
                static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
            h = (h ^ (h >> 13)) * 1274126177u;
            // The top byte modulo 40 gives 0 to 39, so levels run from 215 to 254 and fit the
            // byte.
            return static_cast<std::uint8_t>(215 + (h >> 24) % 40);
        }));
    const std::vector<std::uint8_t> round = disc(64);
    add("round", 64, 64, round, false);
}

TextureLibrary::~TextureLibrary() {
    for (auto& [name, id] : textures_) {
        glDeleteTextures(1, &id);
    }
    glDeleteTextures(1, &white_);
}

GLuint TextureLibrary::make(int width, int height, const std::uint8_t* rgba, bool repeat,
                            const std::vector<MipLevel>& smaller) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The chain is computed here only when the caller brought none; a picture that carries its
    // smaller levels skips that work.
    const std::vector<MipLevel> made =
        smaller.empty() ? mip_chain(width, height, rgba) : std::vector<MipLevel>{};
    GLint level = 0;
    // Levels must run down to 1 x 1, because the mipmap filter below treats a texture with a
    // missing level as incomplete and would not sample its picture.
    for (const MipLevel& m : smaller.empty() ? made : smaller) {
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, m.width, m.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, m.rgba.data());
    }
    // The nearest mipmap, not a blend of two: the software renderer pays for every texel
    // fetched, and a blend of levels fetches twice as many.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

void TextureLibrary::set_frame(const std::string& name, float share) {
    if (share > 0.0f) {
        // Two opposite edges of 0.5 already meet in the middle, so a share of 0.8 is stored as
        // 0.5.
        frames_[name] = std::min(share, 0.5f);
    } else {
        frames_.erase(name);
    }
}

float TextureLibrary::frame(std::string_view name) const {
    const auto it = frames_.find(name);
    return it == frames_.end() ? 0.0f : it->second;
}

void TextureLibrary::add(const std::string& name, int width, int height,
                         const std::vector<std::uint8_t>& rgba, bool repeat) {
    store(name, width, height, rgba, repeat, {});
}

void TextureLibrary::store(const std::string& name, int width, int height,
                           const std::vector<std::uint8_t>& rgba, bool repeat,
                           const std::vector<MipLevel>& smaller) {
    later_.erase(name); // given now: one still being made is not wanted
    // Rejected pixels leave an earlier texture of this name in place, though the pending one is
    // already dropped.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width * height * 4)) {
        log_->warning("texture \"" + name + "\" not added: pixels do not match its size");
        return;
    }
    if (auto it = textures_.find(name); it != textures_.end()) {
        // Ids handed out earlier by get() for this name become invalid here, so callers must ask
        // again after a replacement.
        glDeleteTextures(1, &it->second);
        textures_.erase(it);
    }
    textures_[name] = make(width, height, rgba.data(), repeat, smaller);
}

// The future must be valid, as it is waited on later. A frame of 0 removes one set before. If the
// name already has a texture, get() keeps returning that until take_finished() swaps in the new
// one.
void TextureLibrary::add_later(const std::string& name, std::shared_future<Picture> picture,
                               float frame) {
    set_frame(name, frame);
    later_[name] = std::move(picture);
}

// Both arguments must be the caller's own copies, not references into later_, since store() erases
// that entry while they are still in use.
void TextureLibrary::take(const std::string& name, const std::shared_future<Picture>& picture) {
    try {
        // Blocks until the worker is done and rethrows its exception here, where the entry is
        // dropped so that it is not tried again.
        const Picture& p = picture.get();
        store(name, p.width, p.height, p.rgba, p.repeat, p.smaller);
    } catch (const std::exception& e) {
        later_.erase(name);
        log_->warning("texture \"" + name + "\" could not be made: " + e.what());
    }
}

std::size_t TextureLibrary::take_finished() {
    // Finished entries are copied out first, because take() erases from later_ and would
    // invalidate the loop's iterator.
    std::vector<std::pair<std::string, std::shared_future<Picture>>> finished;
    for (const auto& [name, picture] : later_) {
        // A zero wait only polls. A deferred future never reports ready, so it stays pending until
        // get() runs it.
        if (picture.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            finished.emplace_back(name, picture);
        }
    }
    for (const auto& [name, picture] : finished) {
        take(name, picture);
    }
    return later_.size();
}

GLuint TextureLibrary::get(const std::string& name) {
    if (name.empty()) {
        return white_;
    }
    if (auto it = textures_.find(name); it != textures_.end()) {
        return it->second;
    }
    if (auto it = later_.find(name); it != later_.end()) {
        const std::shared_future<Picture> picture = it->second; // take() erases the entry
        take(name, picture);
        // Looked up again because take() may have failed; the name then falls through to the
        // warning and white.
        if (auto made = textures_.find(name); made != textures_.end()) {
            return made->second;
        }
    }
    // insert() reports true only for a new name, which limits the warning to once per name even
    // when it is asked for every frame.
    if (reported_.insert(name).second) {
        log_->warning("no texture named \"" + name + "\": drawn in its colour alone");
    }
    return white_;
}

} // namespace eng
