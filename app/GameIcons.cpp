/*
 * Describes each icon as a function of a point p, with y growing downwards, whose value is below
 * zero inside the shape and above zero outside. Simple shapes are joined with unite and pierced
 * with cut, and glyph makes a Paint from the finished function. The icons share no state, so one
 * can be changed without touching another.
 */
#include "app/GameIcons.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace icons {

using namespace sprite;

namespace {

// The smaller value wins, so a point inside either shape is inside the result.
float unite(float a, float b) {
    return std::min(a, b);
}
// Negating the hole swaps its inside and outside: -0.2 in the shape and -0.1 in the hole give
// max(-0.2, 0.1) = 0.1, which is outside.
float cut(float shape, float hole) {
    return std::max(shape, -hole);
}

} // namespace

Paint pause() {
    return glyph([](glm::vec2 p) {
        return unite(box_at(p, {0.36f, 0.5f}, {0.09f, 0.3f}, 0.04f),
                     box_at(p, {0.64f, 0.5f}, {0.09f, 0.3f}, 0.04f));
    });
}

Paint reset() {
    // A ring open at the top, its end carrying an arrowhead that points on round it.
    return glyph([](glm::vec2 p) {
        const glm::vec2 c{0.5f, 0.54f};
        const glm::vec2 q = p - c;
        const float angle = std::atan2(q.y, q.x); // 0 to the right, positive downwards
        const float end = -1.0f;                  // where the ring stops, upper right
        // Negative angles are the upper half, so the gap runs from -2.2 at the upper left to -1.0
        // at the upper right.
        const bool gap = angle < end && angle > -2.2f;
        // 1.0 counts as well outside, which leaves the gap to the arrowhead alone.
        const float arc = gap ? 1.0f : ring(p, c, 0.26f, 0.065f);
        const glm::vec2 out{std::cos(end), std::sin(end)};
        // The ring's tangent at its end, about (-0.84, -0.54): up and to the left.
        const glm::vec2 along{std::sin(end), -std::cos(end)}; // into the gap
        const glm::vec2 at = c + 0.26f * out;
        const float head = polygon(p, {at + 0.15f * out, at + 0.16f * along, at - 0.15f * out});
        return unite(arc, head);
    });
}

Paint view() {
    return glyph([](glm::vec2 p) {
        const float body = box_at(p, {0.5f, 0.56f}, {0.34f, 0.23f}, 0.06f);
        const float bump = box_at(p, {0.38f, 0.31f}, {0.11f, 0.06f}, 0.03f);
        const float lens = ring(p, {0.5f, 0.57f}, 0.12f, 0.045f);
        // The lens is joined after the cut; joined before it, the hole would take the lens away
        // too.
        return unite(cut(unite(body, bump), circle(p, {0.5f, 0.57f}, 0.195f)), lens);
    });
}

Paint arrow(bool right) {
    return glyph([right](glm::vec2 p) {
        // The left arrow mirrors the right one: x = 0.22 reads the triangle at 0.78, its tip.
        const glm::vec2 q = right ? p : glm::vec2(1.0f - p.x, p.y);
        // Taking 0.04 off the value moves the zero edge outwards, so the arrow is drawn larger
        // than its corners say.
        return polygon(q, {{0.3f, 0.2f}, {0.78f, 0.5f}, {0.3f, 0.8f}}) - 0.04f;
    });
}

Paint settings() {
    return glyph([](glm::vec2 p) {
        const glm::vec2 c{0.5f, 0.5f};
        const glm::vec2 q = p - c;
        // The cosine peaks eight times in a turn, giving eight teeth that lift the radius from
        // 0.28 to 0.36.
        const float tooth = std::cos(std::atan2(q.y, q.x) * 8.0f) > 0.3f ? 0.08f : 0.0f;
        const float cog = glm::length(q) - (0.28f + tooth);
        return cut(cog, circle(p, c, 0.12f));
    });
}

Paint leaderboard() {
    return glyph([](glm::vec2 p) {
        // Centre y plus the second size is 0.88 for all three steps, so they stand on one floor;
        // keep that sum when changing a height.
        const float first = box_at(p, {0.5f, 0.68f}, {0.12f, 0.2f}, 0.02f);
        const float second = box_at(p, {0.25f, 0.74f}, {0.12f, 0.14f}, 0.02f);
        const float third = box_at(p, {0.75f, 0.78f}, {0.12f, 0.1f}, 0.02f);
        // A small gap between the steps, so the three places read apart.
        float podium = unite(first, unite(second, third));
        podium = cut(podium, unite(box_at(p, {0.375f, 0.7f}, {0.006f, 0.3f}, 0.0f),
                                   box_at(p, {0.625f, 0.7f}, {0.006f, 0.3f}, 0.0f)));
        return unite(podium, star_shape(p, {0.5f, 0.28f}, 0.17f));
    });
}

Paint rate() {
    return glyph([](glm::vec2 p) { return star_shape(p, {0.5f, 0.53f}, 0.4f); });
}

Paint more_games() {
    return glyph([](glm::vec2 p) {
        // Starts outside everything, so the first tile's value replaces it.
        float tiles = 1.0f;
        for (glm::vec2 c : {glm::vec2(0.3f, 0.3f), glm::vec2(0.7f, 0.3f), glm::vec2(0.3f, 0.7f)}) {
            tiles = unite(tiles, box_at(p, c, {0.15f, 0.15f}, 0.05f));
        }
        const float plus = unite(box_at(p, {0.7f, 0.7f}, {0.15f, 0.045f}, 0.02f),
                                 box_at(p, {0.7f, 0.7f}, {0.045f, 0.15f}, 0.02f));
        return unite(tiles, plus);
    });
}

Paint page() {
    return glyph([](glm::vec2 p) {
        // A sheet with its top right corner folded, and three lines of writing cut out.
        const float sheet = cut(box_at(p, {0.5f, 0.5f}, {0.26f, 0.36f}, 0.04f),
                                polygon(p, {{0.6f, 0.1f}, {0.8f, 0.1f}, {0.8f, 0.3f}}));
        const float fold = polygon(p, {{0.62f, 0.14f}, {0.62f, 0.28f}, {0.76f, 0.28f}});
        float lines = 1.0f;
        for (float y : {0.42f, 0.56f, 0.7f}) {
            lines = unite(lines, box_at(p, {0.5f, y}, {0.16f, 0.025f}, 0.02f));
        }
        return unite(cut(sheet, lines), fold);
    });
}

Paint share() {
    return glyph([](glm::vec2 p) {
        const glm::vec2 a{0.28f, 0.5f}, b{0.7f, 0.27f}, c{0.7f, 0.73f};
        const float dots =
            unite(circle(p, a, 0.11f), unite(circle(p, b, 0.11f), circle(p, c, 0.11f)));
        // Both links start at the left dot and end at the centres of the others, so the dots cover
        // their ends.
        const float links = unite(segment(p, a, b, 0.035f), segment(p, a, c, 0.035f));
        return unite(dots, links);
    });
}

} // namespace icons
