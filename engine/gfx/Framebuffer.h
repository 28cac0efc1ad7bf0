#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// An offscreen colour and depth target: screenshots larger than the window, and tests.
class Framebuffer {
public:
    Framebuffer(int width, int height);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    bool complete() const { return complete_; }
    GLuint id() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_, height_;
    bool complete_ = false;
};

// RGBA8 pixels of the bound read framebuffer, top row first (as image files store them).
std::vector<std::uint8_t> read_pixels(GLuint framebuffer, int width, int height);
// Writes RGBA8 pixels, top row first, as a PNG; returns false when it could not.
bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba);

} // namespace eng
