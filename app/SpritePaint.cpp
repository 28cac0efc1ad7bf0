/*
 * Rasterises paintings into pixels and supplies the shapes too long to inline. render samples a
 * Paint once per pixel and publishes the picture's size in a thread-local, which cover reads to
 * keep edges one pixel soft. The shape functions return signed values in unit-square coordinates
 * with y down, so they can be joined with std::min and passed to cover or glyph. text_mask takes
 * another route: it resamples glyphs from the font atlas into a coverage array and uses no
 * distances.
 */
#include "app/SpritePaint.h"

#include "engine/gfx/FontAtlas.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sprite {

std::vector<std::uint8_t> render(const Paint& paint, int size) {
    // Saved and put back at the end, so a paint that calls render itself goes on with its own
    // picture's size afterwards.
    const int outer_size = detail::rendering_size;
    detail::rendering_size = size;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size * 4);
    std::uint8_t* px = out.data();
    const float step = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel's centre: in a picture 128 wide, column 0 is read at 0.5 / 128,
            // about 0.0039.
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) * step,
                              (static_cast<float>(y) + 0.5f) * step};
            const glm::vec4 c = glm::clamp(paint(p), 0.0f, 1.0f);
            for (int i = 0; i < 4; ++i) {
                *px++ = static_cast<std::uint8_t>(c[i] * 255.0f + 0.5f); // rounded: c >= 0
            }
        }
    }
    detail::rendering_size = outer_size;
    return out;
}

float polygon(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
    // The distance to the nearest edge, signed by whether p lies inside every edge.
    float nearest = 1e9f;
    bool inside = true;
    // The sum of the cross products at the corners; its sign gives the turning order, so
    // multiplying by it below makes either order work. The triangle (0,0), (1,0), (0,1) gives 3,
    // and the point (0.25, 0.25) gets -0.25. The corners must number three or more and not lie on
    // one line, or the sum is 0 and every point counts as inside.
    float turn = 0.0f;
    const glm::vec2* c = corners.begin();
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = c[i], b = c[(i + 1) % n], d = c[(i + 2) % n];
        turn += (b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = c[i], b = c[(i + 1) % n];
        nearest = std::min(nearest, segment(p, a, b, 0.0f));
        const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        inside = inside && side * turn >= 0.0f;
    }
    return inside ? -nearest : nearest;
}

float star_shape(glm::vec2 p, glm::vec2 centre, float reach) {
    // By angle: the radius swings between the points and the notches.
    const glm::vec2 q = p - centre;
    const float pi = std::numbers::pi_v<float>;
    // Zero points straight up and angles grow clockwise, as y runs down. Adding a full turn next
    // keeps fmod's argument positive, since atan2 can return negative angles.
    const float angle = std::atan2(q.x, -q.y);
    const float sector = std::fmod(angle + 2.0f * pi, 2.0f * pi / 5.0f);
    // 1 at a point of the star, 0 at the notch halfway to the next. At 18 degrees, a quarter of
    // the 72-degree sector, t is 0.5 and the radius 0.42 + 0.58 * 0.25 = 0.565 of `reach`. The
    // result is measured along the ray from the centre, not to the nearest edge.
    const float t = std::abs(sector / (2.0f * pi / 5.0f) - 0.5f) * 2.0f;
    return glm::length(q) - reach * glm::mix(0.42f, 1.0f, t * t);
}

Paint glyph(std::function<float(glm::vec2 p)> shape, glm::vec4 ink) {
    return [shape = std::move(shape), ink](glm::vec2 p) {
        // Looking 0.03 higher up moves the shadow down by that much. The factor 40 fades it over
        // 1/40 of the picture at whatever size, while the glyph's own edge stays one pixel wide.
        const float shadow =
            std::clamp(0.5f - shape(p - glm::vec2(0.0f, 0.03f)) * 40.0f, 0.0f, 1.0f);
        return over(with_alpha(ink, cover(shape(p))), glm::vec4(0.0f, 0.0f, 0.0f, 0.35f * shadow));
    };
}

namespace {

// The atlas's coverage at a point of it (pixels), between its texels.
float atlas_alpha(const eng::FontAtlas& font, glm::vec2 at) {
    const int n = eng::FontAtlas::size;
    // Texel centres lie at halves, so 10.5 reads texel 10 alone and 11.0 blends 10 and 11 equally.
    const glm::vec2 f = at - 0.5f;
    const int x0 = static_cast<int>(std::floor(f.x)), y0 = static_cast<int>(std::floor(f.y));
    const glm::vec2 t = f - glm::vec2(x0, y0);
    auto texel = [&](int x, int y) {
        // At the atlas's border a neighbour can fall at -1 or n; clamping repeats the edge texel
        // instead of reading outside the pixels.
        x = std::clamp(x, 0, n - 1);
        y = std::clamp(y, 0, n - 1);
        return static_cast<float>(font.rgba()[(static_cast<std::size_t>(y) * n + x) * 4 + 3]) /
               255.0f;
    };
    return glm::mix(glm::mix(texel(x0, y0), texel(x0 + 1, y0), t.x),
                    glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), t.x), t.y);
}

} // namespace

std::vector<float> text_mask(const eng::FontAtlas& font, std::string_view line, float centre_y,
                             float height, float width, int size) {
    if (!font.ok() || font.rgba().empty()) {
        return {};
    }
    std::vector<float> mask(static_cast<std::size_t>(size * size), 0.0f);
    const float s = static_cast<float>(size);
    const float tall = font.ascent() + font.descent();
    // Scale from the atlas's glyphs to this picture's pixels: as tall as allowed, narrowed
    // until the line fits.
    float scale = height * s / tall;
    scale = std::min(scale, width * s / std::max(font.line_width(line), 1.0f));
    float pen = (s - font.line_width(line) * scale) * 0.5f;
    // Puts the middle between ascent and descent on `centre_y`: with ascent 30, descent 10 and
    // scale 0.576 the baseline lies 5.76 pixels below it.
    const float baseline = centre_y * s + (font.ascent() - font.descent()) * scale * 0.5f;
    const float atlas = static_cast<float>(eng::FontAtlas::size);
    constexpr int kSamples = 3; // per side of a pixel, so small letters stay smooth
    for (char32_t c : eng::FontAtlas::decode_utf8(line)) {
        const eng::FontAtlas::Glyph& g = font.glyph(c);
        // Glyph boxes measure y upwards from the baseline and the picture downwards, so max.y
        // gives the top edge.
        const glm::vec2 lo{pen + g.min.x * scale, baseline - g.max.y * scale};
        const glm::vec2 hi{pen + g.max.x * scale, baseline - g.min.y * scale};
        // Moves on before the test for blanks, so a space still takes up its width.
        pen += g.advance * scale;
        if (hi.x <= lo.x || hi.y <= lo.y) {
            continue; // a blank
        }
        const int x0 = std::max(0, static_cast<int>(lo.x)),
                  x1 = std::min(size, static_cast<int>(hi.x) + 1);
        const int y0 = std::max(0, static_cast<int>(lo.y)),
                  y1 = std::min(size, static_cast<int>(hi.y) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                float sum = 0.0f;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const glm::vec2 at =
                            glm::vec2(static_cast<float>(x), static_cast<float>(y)) +
                            (glm::vec2(static_cast<float>(sx), static_cast<float>(sy)) + 0.5f) /
                                static_cast<float>(kSamples);
                        const glm::vec2 t = (at - lo) / (hi - lo);
                        if (t.x < 0.0f || t.y < 0.0f || t.x > 1.0f || t.y > 1.0f) {
                            continue;
                        }
                        sum += atlas_alpha(font, glm::mix(g.uv_min, g.uv_max, t) * atlas);
                    }
                }
                float& m = mask[static_cast<std::size_t>(y * size + x)];
                // Samples outside the glyph's box count as zero in the average. Where neighbouring
                // glyphs share a pixel their coverage adds up, capped at 1.
                m = std::min(1.0f, m + sum / static_cast<float>(kSamples * kSamples));
            }
        }
    }
    return mask;
}

float rider(glm::vec2 p, glm::vec2 at, float size, float tilt) {
    const float c = std::cos(tilt), s = std::sin(tilt);
    // Works in the rider's own frame, with wheel spacing 1 and no tilt; the results are multiplied
    // by `size` to become picture distances again.
    const glm::vec2 d = (p - at) / size;
    const glm::vec2 q{c * d.x + s * d.y, -s * d.x + c * d.y};
    // Every stroke lies inside this box. Far outside it, its distance (never more than the
    // rider's own) leaves the pixel as uncovered as the strokes would, and costs far less.
    const float outside = box_at(q, {0.0f, -0.79f}, {0.87f, 0.84f}, 0.0f);
    // The box spans x from -0.87 to 0.87 and y from -1.63 to 0.05, just around the wheels (0.855
    // out) and the head (top at -1.61). A stroke reaching further needs a larger box or it is cut
    // off. The 0.05 margin exceeds cover's half pixel once the wheels are more than 10 pixels
    // apart.
    if (outside > 0.05f) {
        return outside * size;
    }
    const glm::vec2 back{-0.5f, -0.32f}, front{0.5f, -0.32f}, seat{-0.12f, -0.78f},
        bars{0.36f, -0.86f}, crank{0.0f, -0.3f}, shoulder{0.14f, -1.22f};
    float r = std::min(ring(q, back, 0.3f, 0.055f), ring(q, front, 0.3f, 0.055f));
    r = std::min(r, segment(q, back, seat, 0.05f));
    r = std::min(r, segment(q, seat, crank, 0.05f));
    r = std::min(r, segment(q, crank, front, 0.05f));
    r = std::min(r, segment(q, seat, bars + glm::vec2(0.0f, 0.08f), 0.05f));
    r = std::min(r, segment(q, bars, front, 0.05f));
    r = std::min(r, segment(q, seat, shoulder, 0.11f));                      // the body
    r = std::min(r, segment(q, shoulder, bars, 0.06f));                      // an arm
    r = std::min(r, segment(q, seat, crank + glm::vec2(0.1f, 0.0f), 0.07f)); // a leg
    r = std::min(r, circle(q, shoulder + glm::vec2(0.08f, -0.24f), 0.15f));  // the head
    return r * size;
}

float roofline(glm::vec2 p, float base, float rise, float seed) {
    // Blocks are a ninth of the picture wide, and `seed` shifts where they begin. The height hash
    // depends on the block and seed alone, so all pixels of a block agree on its roof.
    const float block = std::floor(p.x * 9.0f + seed);
    const float h = std::fmod(std::abs(std::sin(block * 12.9898f + seed) * 43758.5453f), 1.0f);
    // Roofs stand between 0.3 and 1 times `rise`: base 0.9 and rise 0.4 put them between y 0.78
    // and 0.5. The distance is vertical only, so the walls between blocks are hard steps.
    return (base - rise * (0.3f + 0.7f * h)) - p.y; // negative below the roof
}

} // namespace sprite
