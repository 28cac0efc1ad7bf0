/*
 * Builds each primitive shape on the CPU as a list of flat-shaded triangles. The makers fill a
 * local Mesh through quad, sphere_band or tri, and every triangle ends up in tri, which works out
 * the normal and appends three vertices shared with no other triangle. The order of the corners
 * alone decides which way a face looks, so they must run counter-clockwise seen from outside. A
 * mesh leaves through finished, which marks it changed.
 */
#include "engine/gfx/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Appends one flat triangle; its normal comes from the winding (counter-clockwise seen
// from outside).
void tri(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // The length of the cross product is twice the triangle's area, so the test below also keeps a
    // zero area from reaching the division, which would give a NaN normal.
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-9f) {
        return; // a sliver at a pole: nothing to see
    }
    n /= len;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (glm::vec3 p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    // Texture coordinates come from the position: x + z across, y up. On the box's +z wall x runs
    // from -0.5 to 0.5 at z = 0.5, so u runs from 0 to 1.
    m.uvs.emplace_back(a.x + a.z, a.y);
    m.uvs.emplace_back(b.x + b.z, b.y);
    m.uvs.emplace_back(c.x + c.z, c.y);
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
}

// Splits along the diagonal a-c, so the corners must go round the edge in order. Where two
// neighbouring corners coincide, as at a pole, tri drops the empty half and the other still closes
// the surface.
void quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    tri(m, a, b, c);
    tri(m, a, c, d);
}

// The minus on z makes walls built from angle a0 to a1 face outward: near angle 0 the step goes
// towards -z, and its cross product with +y is +x.
glm::vec3 on_ring(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, -std::sin(angle) * radius};
}

Mesh finished(Mesh m) {
    m.mark_changed();
    return m;
}

// Points on a sphere of `radius` centred at (0, cy, 0), latitude from -pi/2 (bottom).
glm::vec3 on_sphere(float lon, float lat, float radius, float cy) {
    // cos(±pi/2) is not exactly 0 in floats; the poles must be one point, or slivers with
    // random normals appear there.
    const float ring = std::abs(lat) > glm::half_pi<float>() - 1e-4f ? 0.0f : std::cos(lat);
    return {std::cos(lon) * ring * radius, cy + std::sin(lat) * radius,
            -std::sin(lon) * ring * radius};
}

// lat0 must be the lower latitude; swapped, the winding turns round and the faces look inward.
void sphere_band(Mesh& m, int segments, float lat0, float lat1, float radius, float cy) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float l0 = step * static_cast<float>(i), l1 = l0 + step;
        quad(m, on_sphere(l0, lat0, radius, cy), on_sphere(l1, lat0, radius, cy),
             on_sphere(l1, lat1, radius, cy), on_sphere(l0, lat1, radius, cy));
    }
}

} // namespace

Mesh make_box_mesh() {
    Mesh m;
    const float h = 0.5f;
    const glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                            {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    // Checking one face: the edges from p[4] are (1, 0, 0) and (1, 1, 0), whose cross product is
    // (0, 0, 1), so it looks along +z.
    quad(m, p[4], p[5], p[6], p[7]); // +z
    quad(m, p[1], p[0], p[3], p[2]); // -z
    quad(m, p[5], p[1], p[2], p[6]); // +x
    quad(m, p[0], p[4], p[7], p[3]); // -x
    quad(m, p[7], p[6], p[2], p[3]); // +y
    quad(m, p[0], p[1], p[5], p[4]); // -y
    return finished(std::move(m));
}

Mesh make_ramp_mesh() {
    Mesh m;
    const float h = 0.5f;
    const glm::vec3 bl{-h, -h, -h}, br{h, -h, -h}, fl{-h, -h, h}, fr{h, -h, h};
    const glm::vec3 tl{-h, h, h}, tr{h, h, h};
    quad(m, bl, br, fr, fl); // bottom
    quad(m, fl, fr, tr, tl); // the high end's wall, facing +z
    // The edges (0, 1, 1) and (1, 1, 1) give (0, 1, -1), up and towards -z.
    quad(m, bl, tl, tr, br); // the slope, facing up and back
    tri(m, bl, fl, tl);      // -x side
    tri(m, fr, br, tr);      // +x side
    return finished(std::move(m));
}

Mesh make_cylinder_mesh(int segments) {
    Mesh m;
    // Fewer than three sides enclose nothing, and zero would divide by zero below.
    segments = std::max(segments, 3);
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    const glm::vec3 top{0.0f, 0.5f, 0.0f}, bottom{0.0f, -0.5f, 0.0f};
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = a0 + step;
        const glm::vec3 b0 = on_ring(a0, 0.5f, -0.5f), b1 = on_ring(a1, 0.5f, -0.5f);
        const glm::vec3 t0 = on_ring(a0, 0.5f, 0.5f), t1 = on_ring(a1, 0.5f, 0.5f);
        quad(m, b0, b1, t1, t0);
        tri(m, top, t0, t1);
        // The rim runs backwards here, so that this cap looks down.
        tri(m, bottom, b1, b0);
    }
    return finished(std::move(m));
}

Mesh make_sphere_mesh(int segments) {
    Mesh m;
    segments = std::max(segments, 4);
    // The default 16 segments give 8 bands of 22.5 degrees each.
    const int bands = std::max(segments / 2, 2);
    const float step = glm::pi<float>() / static_cast<float>(bands);
    for (int b = 0; b < bands; ++b) {
        const float lat0 = -glm::half_pi<float>() + step * static_cast<float>(b);
        sphere_band(m, segments, lat0, lat0 + step, 0.5f, 0.0f);
    }
    return finished(std::move(m));
}

Mesh make_capsule_mesh(float diameter, float height, int segments) {
    Mesh m;
    segments = std::max(segments - segments % 2, 4);
    const float r = std::max(diameter, 1e-3f) * 0.5f;
    // Half the straight part between the round ends: height 2 and diameter 1 give 1 - 0.5 = 0.5.
    // Height 0.8 would give -0.1 and becomes 0, which leaves a sphere.
    const float half_body = std::max(height * 0.5f - r, 0.0f);
    const int cap_bands = std::max(segments / 4, 2);
    const float step = glm::half_pi<float>() / static_cast<float>(cap_bands);
    for (int b = 0; b < cap_bands; ++b) {
        const float lat0 = -glm::half_pi<float>() + step * static_cast<float>(b);
        sphere_band(m, segments, lat0, lat0 + step, r, -half_body);
        // The upper cap mirrors the lower: with 4 bands the first pass covers -90 to -67.5 degrees
        // below and 67.5 to 90 above, still lower latitude first.
        sphere_band(m, segments, -lat0 - step, -lat0, r, half_body);
    }
    if (half_body > 0.0f) {
        const float ring = glm::two_pi<float>() / static_cast<float>(segments);
        for (int i = 0; i < segments; ++i) {
            const float a0 = ring * static_cast<float>(i), a1 = a0 + ring;
            quad(m, on_ring(a0, r, -half_body), on_ring(a1, r, -half_body),
                 on_ring(a1, r, half_body), on_ring(a0, r, half_body));
        }
    }
    return finished(std::move(m));
}

} // namespace eng
