/*
 * Fits text into a rectangle: it cuts the text into lines, measures the widest in the font's baked
 * pixels and picks one scale for the whole block. Baseline and box follow from that scale. The
 * lines are views into the caller's text, which must outlive the result.
 */
#include "engine/gfx/TextFit.h"

#include <algorithm>

namespace eng {
namespace {

constexpr float kLabelMaxReferencePx = 40.0f;

// Empty text gives one empty line and a trailing newline adds another, so the count is never zero.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
        if (nl == std::string_view::npos) {
            return lines;
        }
        start = nl + 1;
    }
}

} // namespace

TextFit TextFit::place(const FontAtlas& font, ScreenRect rect, std::string_view utf8, float max_px,
                       bool left) {
    TextFit fit;
    fit.lines = split_lines(utf8);
    float widest = 0.0f;
    for (std::string_view line : fit.lines) {
        widest = std::max(widest, font.line_width(line));
    }
    const float line_h = font.ascent() + font.descent();
    const glm::vec2 size = rect.size();
    // Returning here leaves scale at 0 and keeps the division by widest below valid.
    if (widest <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) {
        return fit;
    }
    const float n = static_cast<float>(fit.lines.size());
    // The tightest limit wins: two lines with line_h 50 and widest 400 in a 200 x 100 rectangle
    // get 0.85 from the height, 0.475 from the width.
    const float k = std::min(
        {max_px / FontAtlas::bake_px, size.y * 0.85f / (n * line_h), size.x * 0.95f / widest});
    glm::vec2 centre = (rect.min + rect.max) * 0.5f;
    if (left) {
        centre.x = rect.min.x + widest * k * 0.5f;
    }
    fit.left = left;
    fit.scale = k;
    fit.line_height = line_h * k;
    // One ascent below the block's top edge, as y grows upward.
    fit.first_baseline = centre.y + n * fit.line_height * 0.5f - font.ascent() * k;
    const glm::vec2 half{widest * k * 0.5f, n * fit.line_height * 0.5f};
    fit.box = {centre - half, centre + half};
    return fit;
}

TextFit TextFit::label(const FontAtlas& font, const UiLayout::Entry& entry, std::string_view utf8,
                       bool left) {
    return place(font, entry.rect, utf8, kLabelMaxReferencePx * entry.scale, left);
}

} // namespace eng
