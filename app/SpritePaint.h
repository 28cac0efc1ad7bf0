#pragma once
// Drawing the interface's pictures by code: a picture is a colour at each point of the unit
// square, built from shapes given as signed distances (negative inside) and laid over each
// other, then rasterised into RGBA8 pixels.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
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

// Coverage of a shape of distance d, with a soft edge one pixel of the picture being
// rendered wide.
float cover(float d);
glm::vec4 over(glm::vec4 top, glm::vec4 below);
glm::vec4 with_alpha(glm::vec4 c, float a);

// Distances to shapes (negative inside).
float rounded_box(glm::vec2 p, glm::vec2 half, float radius); // centred in the square
float box_at(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
float circle(glm::vec2 p, glm::vec2 centre, float radius);
float ring(glm::vec2 p, glm::vec2 centre, float radius, float half_width);
// A stroke from a to b, `half_width` either side, with round ends.
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float half_width);
// A convex polygon, corners in either turning order.
float polygon(glm::vec2 p, const std::vector<glm::vec2>& corners);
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
