#include "app/MenuPictures.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace menu_pictures {

using namespace sprite;

namespace {

struct Sky {
    glm::vec4 top, bottom; // the gradient, top of the picture to the horizon
    glm::vec4 far, near;   // the two rows of roofs
    glm::vec4 light;       // the sun or the moon
    glm::vec2 light_at;
    bool lit_windows;
};

const Sky kDay{{0.35f, 0.62f, 0.95f, 1.0f},
               {0.82f, 0.92f, 1.0f, 1.0f},
               {0.55f, 0.66f, 0.8f, 1.0f},
               {0.32f, 0.4f, 0.52f, 1.0f},
               {1.0f, 0.98f, 0.85f, 1.0f},
               {0.78f, 0.2f},
               false};
const Sky kDusk{{0.22f, 0.3f, 0.6f, 1.0f},
                {0.98f, 0.6f, 0.36f, 1.0f},
                {0.45f, 0.3f, 0.45f, 1.0f},
                {0.2f, 0.14f, 0.26f, 1.0f},
                {1.0f, 0.85f, 0.5f, 1.0f},
                {0.3f, 0.5f},
                true};
const Sky kNight{{0.03f, 0.04f, 0.14f, 1.0f},
                 {0.2f, 0.16f, 0.38f, 1.0f},
                 {0.12f, 0.1f, 0.22f, 1.0f},
                 {0.05f, 0.05f, 0.1f, 1.0f},
                 {0.95f, 0.95f, 1.0f, 1.0f},
                 {0.72f, 0.2f},
                 true};

// Lit windows in a grid on the far blocks.
bool window_at(glm::vec2 p, float seed) {
    const glm::vec2 cell = glm::fract(p * glm::vec2(30.0f, 24.0f));
    const float n = std::fmod(
        std::abs(std::sin(std::floor(p.x * 30.0f) * 7.1f + std::floor(p.y * 24.0f) * 3.7f + seed) *
                 9182.3f),
        1.0f);
    return cell.x > 0.3f && cell.x < 0.7f && cell.y > 0.3f && cell.y < 0.7f && n > 0.6f;
}

// The sky, its light and two rows of roofs down to `horizon` (a fraction of the height).
glm::vec4 skyline(glm::vec2 p, const Sky& sky, float horizon, float seed) {
    glm::vec4 c = glm::mix(sky.top, sky.bottom, std::clamp(p.y / horizon, 0.0f, 1.0f));
    c = over(with_alpha(sky.light, cover(circle(p, sky.light_at, 0.08f))), c);
    const float far = roofline(p, horizon, 0.3f, seed);
    c = over(with_alpha(sky.far, cover(far)), c);
    const float near = roofline(p * glm::vec2(0.6f, 1.0f), horizon + 0.06f, 0.18f, seed + 3.0f);
    c = over(with_alpha(sky.near, cover(near)), c);
    if (sky.lit_windows && far < 0.0f && near > 0.0f && window_at(p, seed)) {
        c = {1.0f, 0.85f, 0.45f, 1.0f};
    }
    return c;
}

// A flat roof deck from `top` to the bottom of the picture, with a pale coping along its edge.
glm::vec4 deck(glm::vec2 p, glm::vec4 below, float top, glm::vec4 colour) {
    glm::vec4 c = over(with_alpha(colour, cover(top - p.y)), below);
    const float coping = std::abs(p.y - top) - 0.012f;
    return over(with_alpha({0.85f, 0.82f, 0.76f, 1.0f}, cover(coping)), c);
}

// The picture inside a thin rim, so it sits on its tile like a photograph.
Paint framed(Paint scene) {
    return [scene](glm::vec2 p) {
        const float frame = rounded_box(p, glm::vec2(0.48f), 0.08f);
        const glm::vec4 rim{1.0f, 0.93f, 0.78f, 1.0f};
        return over(with_alpha(scene(p), cover(frame + 0.02f)), with_alpha(rim, cover(frame)));
    };
}

} // namespace

Paint free_ride() {
    return framed([](glm::vec2 p) {
        glm::vec4 c = skyline(p, kDusk, 0.66f, 2.0f);
        c = deck(p, c, 0.74f, {0.42f, 0.4f, 0.44f, 1.0f});
        const float kicker = polygon(p, {{0.12f, 0.74f}, {0.4f, 0.74f}, {0.4f, 0.6f}});
        c = over(with_alpha({0.62f, 0.44f, 0.26f, 1.0f}, cover(kicker)), c);
        return over(
            with_alpha({0.06f, 0.05f, 0.1f, 1.0f}, cover(rider(p, {0.64f, 0.46f}, 0.2f, -0.4f))),
            c);
    });
}

Paint levels() {
    return framed([](glm::vec2 p) {
        glm::vec4 c = skyline(p, kDay, 0.62f, 5.0f);
        // Three roofs climbing to the right, the flag on the last.
        const glm::vec4 concrete{0.5f, 0.52f, 0.56f, 1.0f};
        for (int i = 0; i < 3; ++i) {
            const float x = 0.2f + 0.3f * static_cast<float>(i);
            const float top = 0.82f - 0.1f * static_cast<float>(i);
            const float roof = box_at(p, {x, top + 0.2f}, {0.13f, 0.2f}, 0.0f);
            const float shade = 0.85f + 0.08f * static_cast<float>(i);
            c = over(with_alpha(glm::vec4(glm::vec3(concrete) * shade, 1.0f), cover(roof)), c);
        }
        const float pole = segment(p, {0.8f, 0.62f}, {0.8f, 0.36f}, 0.008f);
        c = over(with_alpha({0.9f, 0.9f, 0.92f, 1.0f}, cover(pole)), c);
        const float flag = box_at(p, {0.88f, 0.41f}, {0.08f, 0.05f}, 0.0f);
        const glm::ivec2 check = glm::ivec2(glm::floor(p * 25.0f));
        const glm::vec4 square =
            (check.x + check.y) % 2 == 0 ? glm::vec4(1.0f) : glm::vec4(0.08f, 0.08f, 0.1f, 1.0f);
        c = over(with_alpha(square, cover(flag)), c);
        for (int i = 0; i < 3; ++i) {
            const float star = star_shape(p, {0.3f + 0.2f * static_cast<float>(i), 0.18f}, 0.08f);
            c = over(with_alpha({1.0f, 0.8f, 0.2f, 1.0f}, cover(star)), c);
        }
        return c;
    });
}

Paint endless() {
    return framed([](glm::vec2 p) {
        glm::vec4 c = skyline(p, kNight, 0.7f, 9.0f);
        c = deck(p, c, 0.78f, {0.14f, 0.13f, 0.18f, 1.0f});
        // A figure of eight: two rings side by side, bright as a lit track.
        const float loop = std::min(ring(p, {0.34f, 0.46f}, 0.14f, 0.025f),
                                    ring(p, {0.66f, 0.46f}, 0.14f, 0.025f));
        c = over(with_alpha({0.96f, 0.55f, 0.16f, 1.0f}, cover(loop)), c);
        return over(
            with_alpha({0.02f, 0.02f, 0.05f, 1.0f}, cover(rider(p, {0.5f, 0.78f}, 0.16f, 0.0f))),
            c);
    });
}

Paint environment(int id) {
    const Sky& sky = id == 1 ? kDay : id == 2 ? kDusk : kNight;
    const float seed = 11.0f + static_cast<float>(id) * 4.0f;
    return framed([&sky, seed](glm::vec2 p) {
        const glm::vec4 c = skyline(p, sky, 0.72f, seed);
        return deck(p, c, 0.8f, glm::vec4(glm::vec3(sky.near) * 1.6f, 1.0f));
    });
}

} // namespace menu_pictures
