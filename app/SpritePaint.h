#pragma once
// Drawing the interface's pictures by code: a picture is a colour at each point of the unit
// square, built from shapes given as signed distances (negative inside) and laid over each
// other, then rasterised into RGBA8 pixels.
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace eng {
class FontAtlas;
}

namespace sprite {

constexpr int kSize = 128; // pixels across a picture unless it says otherwise

// A picture as a colour at each point of the unit square (x right, y down).
using Paint = std::function<glm::vec4(glm::vec2 p)>;

// RGBA8 pixels, top row first.
std::vector<std::uint8_t> render(const Paint& paint, int size = kSize);

// The helpers below run once or more for every pixel of every picture, so they are defined
// here, where the paintings can inline them.
namespace detail {
// Pixels across the picture being rendered, so that shape edges stay one pixel soft
// whatever its size.
inline thread_local int rendering_size = kSize;
} // namespace detail

// Coverage of a shape of distance d, with a soft edge one pixel of the picture being
// rendered wide.
inline float cover(float d) {
    return std::clamp(0.5f - d * static_cast<float>(detail::rendering_size), 0.0f, 1.0f);
}

// `top` laid over `below`. Most pixels of a shape are wholly in or out of it: those cost
// no division.
inline glm::vec4 over(glm::vec4 top, glm::vec4 below) {
    if (top.a >= 1.0f) {
        return top;
    }
    if (top.a <= 0.0f) {
        return below.a > 0.0f ? below : glm::vec4(0.0f);
    }
    const float a = top.a + below.a * (1.0f - top.a);
    const glm::vec3 rgb =
        (glm::vec3(top) * top.a + glm::vec3(below) * below.a * (1.0f - top.a)) / a;
    return {rgb, a};
}

inline glm::vec4 with_alpha(glm::vec4 c, float a) {
    return {glm::vec3(c), c.a * a};
}

// Distances to shapes (negative inside).
inline float box_at(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// Centred in the square.
inline float rounded_box(glm::vec2 p, glm::vec2 half, float radius) {
    return box_at(p, glm::vec2(0.5f), half, radius);
}
inline float circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}
inline float ring(glm::vec2 p, glm::vec2 centre, float radius, float half_width) {
    return std::abs(glm::length(p - centre) - radius) - half_width;
}
// A stroke from a to b, `half_width` either side, with round ends.
inline float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float half_width) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - half_width;
}
// A convex polygon, corners in either turning order. A braced list of corners costs no
// allocation, which matters at one call a pixel.
float polygon(glm::vec2 p, std::initializer_list<glm::vec2> corners);
// A five-pointed star about `centre`, points `reach` out.
float star_shape(glm::vec2 p, glm::vec2 centre, float reach);

// A rider on a bicycle in profile, `size` the wheel spacing, tilted by `tilt` radians (nose
// up when negative), the wheels' bottom at `at`.
float rider(glm::vec2 p, glm::vec2 at, float size, float tilt);
// Roofs along the bottom: blocks of hashed widths and heights, `base` the ground's height
// and `rise` how tall the tallest stands (fractions of the picture); negative below the roofs.
float roofline(glm::vec2 p, float base, float rise, float seed);

// A white glyph with a soft shadow below it, for icons on coloured plates.
Paint glyph(std::function<float(glm::vec2 p)> shape, glm::vec4 ink = glm::vec4(1.0f));

// How much of each pixel a line of text covers, `size` x `size` values, for laying a title
// over a picture: the line centred on `centre_y` (a fraction of the height), `height`
// (a fraction) tall at most, and no wider than `width` (a fraction). Empty when the font
// could not be read.
std::vector<float> text_mask(const eng::FontAtlas& font, std::string_view line, float centre_y,
                             float height, float width, int size);

} // namespace sprite
