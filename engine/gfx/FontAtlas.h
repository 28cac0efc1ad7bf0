#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One font baked into a texture at start (DejaVu Sans from the system's font package),
// for every printable character of Latin-1. The atlas's last rows are white, so plain
// rectangles draw from the same texture as text and the interface is one batch. Texts
// are UTF-8; characters outside the atlas draw as '?'.
class FontAtlas {
public:
    static constexpr int size = 1024;       // atlas width and height, pixels
    static constexpr float bake_px = 48.0f; // glyph height baked; other sizes scale it

    struct Glyph {
        glm::vec2 min, max;       // quad relative to the pen, y up, at bake_px
        glm::vec2 uv_min, uv_max; // texture coordinates, v down
        float advance;
    };

    // Reads the first font file that exists among `paths` (empty: the usual places).
    // A font that cannot be read leaves the atlas without glyphs (texts draw nothing)
    // and says why in error().
    explicit FontAtlas(const std::vector<std::string>& paths = {});

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // The pixels as RGBA8 (white, alpha = coverage), top row first.
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    glm::vec2 white_uv() const { return {0.5f / size, (size - 2.0f) / size}; }

    // Glyph of a Unicode code point ('?' for those not baked).
    const Glyph& glyph(char32_t code) const;
    // Width of one line at bake_px.
    float line_width(std::string_view utf8) const;
    float ascent() const { return ascent_; }   // above the baseline, at bake_px
    float descent() const { return descent_; } // below it (positive), at bake_px

    static std::u32string decode_utf8(std::string_view text);

private:
    std::vector<Glyph> glyphs_; // index = code point - 32, up to 255
    std::vector<std::uint8_t> rgba_;
    std::string error_;
    float ascent_ = bake_px * 0.8f, descent_ = bake_px * 0.2f;
};

} // namespace eng
