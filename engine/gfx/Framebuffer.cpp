/*
 * Wraps an offscreen render target and takes pictures from GL to disk. A caller draws into the
 * target's id, passes that id to read_pixels, and gives the flipped, opaque pixels to write_png.
 * Everything but write_png needs the GL context to be current, the destructor included.
 */
#include "engine/gfx/Framebuffer.h"

#include <stb_image_write.h>

#include <algorithm>

namespace eng {

Framebuffer::Framebuffer(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The status is that of the framebuffer bound now, so it must be asked before the default one
    // is bound again.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Framebuffer::~Framebuffer() {
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteFramebuffers(1, &fbo_);
}

// Leaves `framebuffer` bound for reading and the pack alignment at 1. Id 0 reads the default
// framebuffer.
std::vector<std::uint8_t> read_pixels(GLuint framebuffer, int width, int height) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom.
    for (int y = 0; y < height / 2; ++y) {
        // Swaps rows from both ends inwards. With a height of 5, rows 0 and 4 then 1 and 3 trade
        // places, and row 2 stays.
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row * y),
                         pixels.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255; // a screenshot is opaque whatever alpha the last blend left
    }
    return pixels;
}

// `rgba` must hold width * height * 4 bytes with no padding between rows, as read_pixels returns
// them.
bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba) {
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

} // namespace eng
