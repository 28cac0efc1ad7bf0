/*
 * Rasterises a range of characters with stb_truetype into a one-byte coverage map, keeps a white
 * strip below it, and widens the result to RGBA8. The constructor does all of this, and afterwards
 * the glyph table and the pixels no longer change. Measuring a line decodes its UTF-8 first, then
 * adds up advances through the same lookup that hands out the quads.
 */
#include "engine/gfx/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace eng {
namespace {

constexpr char32_t kFirst = 32, kLast = 255;
constexpr int kWhiteRows = 4;

std::vector<std::string> default_paths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

} // namespace

FontAtlas::FontAtlas(const std::vector<std::string>& paths) {
    glyphs_.resize(kLast - kFirst + 1, Glyph{});
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(size * size), 0);
    // Filled before packing: stb clears just the height it is given, here rows 0 to 1019, so rows
    // 1020 to 1023 stay white.
    for (int y = size - kWhiteRows; y < size; ++y) {
        std::fill_n(alpha.begin() + y * size, size, std::uint8_t{255});
    }
    // stb keeps pointers into these bytes instead of copying them, so the buffer must outlive the
    // packing below.
    std::vector<unsigned char> file;
    for (const std::string& path : paths.empty() ? default_paths() : paths) {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            file.assign(std::istreambuf_iterator<char>(in), {});
            break;
        }
    }
    stbtt_fontinfo info;
    // The empty test comes first so that stb never parses a missing buffer. On failure the glyphs
    // keep their zero quads and advances, and line_width gives 0.
    if (file.empty() ||
        !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        error_ = "no readable interface font (install fonts-dejavu-core): texts are not drawn";
    } else {
        int asc = 0, desc = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
        const float scale = stbtt_ScaleForPixelHeight(&info, bake_px);
        ascent_ = static_cast<float>(asc) * scale;
        descent_ = static_cast<float>(-desc) * scale;

        std::vector<stbtt_packedchar> packed(glyphs_.size());
        stbtt_pack_context pack;
        // Packing stops short of the white rows at the bottom.
        stbtt_PackBegin(&pack, alpha.data(), size, size - kWhiteRows, size, 1, nullptr);
        stbtt_PackSetOversampling(&pack, 2, 2);
        // Bakes 224 codes from 32 on, so packed[i] belongs to code 32 + i, the same index glyphs_
        // uses.
        if (!stbtt_PackFontRange(&pack, file.data(), 0, bake_px, static_cast<int>(kFirst),
                                 static_cast<int>(packed.size()), packed.data())) {
            error_ = "the interface font did not fit its atlas";
        }
        stbtt_PackEnd(&pack);
        for (std::size_t i = 0; i < packed.size(); ++i) {
            float x = 0.0f, y = 0.0f;
            stbtt_aligned_quad q;
            // The pen starts at 0, so after the call x holds the glyph's advance.
            stbtt_GetPackedQuad(packed.data(), size, size, static_cast<int>(i), &x, &y, &q, 0);
            // stb's y grows downwards; ours grows up from the baseline.
            glyphs_[i] = Glyph{{q.x0, -q.y1}, {q.x1, -q.y0}, {q.s0, q.t0}, {q.s1, q.t1}, x};
        }
    }
    rgba_.resize(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        rgba_[i * 4 + 0] = rgba_[i * 4 + 1] = rgba_[i * 4 + 2] = 255;
        rgba_[i * 4 + 3] = alpha[i];
    }
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t code) const {
    // Codes 127 to 159 are control characters. They keep their slots so that the index stays code
    // - 32, but are answered with '?', slot 31.
    if (code < kFirst || code > kLast || (code >= 127 && code < 160)) {
        code = U'?';
    }
    return glyphs_[code - kFirst];
}

float FontAtlas::line_width(std::string_view utf8) const {
    float w = 0.0f;
    for (char32_t c : decode_utf8(utf8)) {
        w += glyph(c).advance;
    }
    return w;
}

std::u32string FontAtlas::decode_utf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For 0xC3 0xA9, extra is 1, 0xC3 & 0x1F gives 3,
        // and the loop makes 3 * 64 + 41 = 233, an e with acute accent.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (cont >> 6) == 2;
            c = (c << 6) | (cont & 0x3F);
        }
        out.push_back(valid ? c : U'?');
        // A broken sequence skips one byte only, so a valid character right after a bad lead byte
        // is still decoded.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

} // namespace eng
