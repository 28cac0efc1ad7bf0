/*
 * Paints the posters as functions from a point to a colour, with x and y running from 0 to 1 and y
 * growing downwards. A scene starts from a vertical gradient and lays shapes over it from back to
 * front, so the order of the calls decides what hides what. Shapes are signed distances, negative
 * inside, which `cover` turns into an alpha. The poster function picks a scene and wraps it with
 * the title band, the letters and the border.
 */
#include "app/PromoPosters.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace posters {

using namespace sprite;

namespace {

// Lit windows on a block face, in a grid.
bool window_at(glm::vec2 p, float seed) {
    // Splits the picture into 36 by 28 cells and lights the middle 40 % of a cell each way. The
    // sine hash takes only the cell's whole numbers and the seed, so all points of a cell agree
    // and a repaint lights the same windows.
    const glm::vec2 cell = glm::fract(p * glm::vec2(36.0f, 28.0f));
    const float n = std::fmod(
        std::abs(std::sin(std::floor(p.x * 36.0f) * 7.1f + std::floor(p.y * 28.0f) * 3.7f + seed) *
                 9182.3f),
        1.0f);
    return cell.x > 0.3f && cell.x < 0.7f && cell.y > 0.3f && cell.y < 0.7f && n > 0.55f;
}

glm::vec4 night(glm::vec2 p) {
    // The power keeps the dark upper colour longer: halfway down, the mix is about 0.33 instead of
    // 0.5.
    glm::vec4 c = glm::mix(glm::vec4(0.04f, 0.05f, 0.18f, 1.0f),
                           glm::vec4(0.62f, 0.16f, 0.3f, 1.0f), std::pow(p.y, 1.6f));
    c = over(with_alpha({1.0f, 0.95f, 0.75f, 1.0f}, cover(circle(p, {0.74f, 0.2f}, 0.085f))), c);
    const float far = roofline(p, 0.78f, 0.28f, 3.0f);
    const glm::vec4 block{0.1f, 0.06f, 0.16f, 1.0f};
    c = over(with_alpha(block, cover(far)), c);
    // Windows go only on the far blocks, and before the near roof, which then covers those below
    // its edge.
    if (far < 0.0f && window_at(p, 1.0f)) {
        c = {1.0f, 0.82f, 0.4f, 1.0f};
    }
    const float roof = p.y > 0.62f ? -1.0f : 1.0f; // the near roof the rider crosses
    c = over(with_alpha({0.03f, 0.02f, 0.06f, 1.0f}, cover(roof)), c);
    return over(
        with_alpha({0.02f, 0.02f, 0.04f, 1.0f}, cover(rider(p, {0.38f, 0.62f}, 0.2f, -0.15f))), c);
}

glm::vec4 harbour(glm::vec2 p) {
    glm::vec4 c =
        glm::mix(glm::vec4(0.3f, 0.6f, 0.92f, 1.0f), glm::vec4(0.8f, 0.92f, 1.0f, 1.0f), p.y);
    // A crane on the far quay, then the sea with a swell on it.
    const float crane = std::min({segment(p, {0.16f, 0.58f}, {0.16f, 0.16f}, 0.012f),
                                  segment(p, {0.06f, 0.18f}, {0.4f, 0.18f}, 0.01f),
                                  segment(p, {0.36f, 0.18f}, {0.36f, 0.3f}, 0.004f)});
    c = over(with_alpha({0.2f, 0.26f, 0.36f, 1.0f}, cover(crane)), c);
    // Negative below the wave line, which swings 0.012 around y = 0.58 with a little over six
    // waves across the picture.
    const float sea = 0.58f + 0.012f * std::sin(p.x * 40.0f) - p.y;
    c = over(with_alpha({0.08f, 0.35f, 0.62f, 1.0f}, cover(sea)), c);
    // The pier and its ramp, and the rider high over the water.
    const float pier = box_at(p, {0.25f, 0.7f}, {0.3f, 0.05f}, 0.0f);
    // The ramp's base lies on the pier's top, 0.7 - 0.05 = 0.65, and it rises to the right. The
    // minimum of the two distances joins them into one shape of one colour.
    const float ramp = polygon(p, {{0.3f, 0.65f}, {0.52f, 0.65f}, {0.52f, 0.5f}});
    const glm::vec4 wood{0.55f, 0.36f, 0.2f, 1.0f};
    c = over(with_alpha(wood, cover(std::min(pier, ramp))), c);
    return over(with_alpha({0.1f, 0.1f, 0.14f, 1.0f}, cover(rider(p, {0.7f, 0.46f}, 0.2f, -0.45f))),
                c);
}

glm::vec4 trials(glm::vec2 p) {
    glm::vec4 c =
        glm::mix(glm::vec4(1.0f, 0.78f, 0.35f, 1.0f), glm::vec4(1.0f, 0.95f, 0.8f, 1.0f), p.y);
    c = over(with_alpha({1.0f, 1.0f, 0.9f, 1.0f}, cover(circle(p, {0.24f, 0.22f}, 0.08f))), c);
    const float far = roofline(p, 0.68f, 0.3f, 7.0f);
    c = over(with_alpha({0.36f, 0.52f, 0.4f, 1.0f}, cover(far)), c);
    const float ground = 0.68f - p.y;
    c = over(with_alpha({0.3f, 0.62f, 0.3f, 1.0f}, cover(ground)), c);
    // Cones to weave through, and the rider balancing between them.
    for (float x : {0.2f, 0.5f, 0.82f}) {
        // The base at 0.75 ends just above the title band, which starts at 0.77.
        const float cone = polygon(p, {{x - 0.05f, 0.75f}, {x + 0.05f, 0.75f}, {x, 0.62f}});
        c = over(with_alpha({0.98f, 0.45f, 0.1f, 1.0f}, cover(cone)), c);
    }
    return over(
        with_alpha({0.12f, 0.14f, 0.2f, 1.0f}, cover(rider(p, {0.36f, 0.72f}, 0.18f, -0.25f))), c);
}

} // namespace

// The title is drawn into a mask here, once, so the returned paint needs neither `font` nor
// `title` afterwards. A `kind` other than 1 or 2 gets the trials scene.
Paint poster(int kind, std::string_view title, const eng::FontAtlas& font) {
    auto scene = kind == 1 ? night : kind == 2 ? harbour : trials;
    // The title's letters, shared by the paint's copies.
    auto letters = std::make_shared<const std::vector<float>>(
        text_mask(font, title, 0.86f, 0.1f, 0.84f, kSize));
    return [scene, letters](glm::vec2 p) {
        const float frame = rounded_box(p, glm::vec2(0.48f), 0.1f);
        // Adding to a distance shrinks its shape, so the picture ends 0.025 inside the frame and
        // the border shows as a rim of about 6 pixels.
        const float inside = frame + 0.025f;
        glm::vec4 picture = scene(p);
        // The title band across the bottom, dark enough for white letters on any scene.
        if (p.y > 0.77f) {
            picture = over(glm::vec4(0.05f, 0.05f, 0.1f, 0.72f), picture);
        }
        if (!letters->empty()) {
            // The mask is stored row by row: the point (0.5, 0.9) reads column 128 of row 230,
            // index 59008. The clamp keeps a coordinate of exactly 1 on the last pixel, 255,
            // instead of one past it.
            const int x = std::clamp(static_cast<int>(p.x * kSize), 0, kSize - 1);
            const int y = std::clamp(static_cast<int>(p.y * kSize), 0, kSize - 1);
            picture = over(
                with_alpha(glm::vec4(1.0f), (*letters)[static_cast<std::size_t>(y * kSize + x)]),
                picture);
        }
        const glm::vec4 border{1.0f, 0.93f, 0.78f, 1.0f};
        return over(with_alpha(picture, cover(inside)), with_alpha(border, cover(frame)));
    };
}

} // namespace posters
