/*
 * Turns boxes and flat rectangles into quads, each with four vertices of its own, so neighbouring
 * faces share no normal and edges stay hard. AddBox and Flat both work out corners on the ground
 * plane with Turn and pass them to Quad, which does all the writing to the mesh. Positions,
 * normals, colours and uvs grow together there, so one index names the same vertex in all four
 * arrays.
 */
#include "game/city/MeshBuilder.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>

void MeshBuilder::Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d,
                       glm::vec3 outward) {
    const glm::vec3 n = glm::normalize(outward);
    const glm::vec3 winding = glm::cross(b.position - a.position, c.position - a.position);
    // The first three corners decide which way round the face runs, so they must not lie on one
    // line, and outward must not be zero. The corners must still go round the face in order.
    const bool flip = glm::dot(winding, n) < 0.0f;
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (const Corner* k : {&a, &b, &c, &d}) {
        mesh_.positions.push_back(k->position);
        mesh_.normals.push_back(n);
        mesh_.colors.push_back(k->color);
        mesh_.uvs.push_back(k->uv);
    }
    if (flip) {
        mesh_.triangles.insert(mesh_.triangles.end(),
                               {base, base + 2, base + 1, base, base + 3, base + 2});
    } else {
        mesh_.triangles.insert(mesh_.triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

namespace {

// A point of a turned rectangle: local (x, z) to world, as the engine turns headings.
glm::vec2 Turn(glm::vec2 centre, float c, float s, glm::vec2 local) {
    // The y of these pairs is world z. At 90 degrees local (1, 0) goes to centre + (0, -1).
    return centre + glm::vec2(local.x * c + local.y * s, -local.x * s + local.y * c);
}

} // namespace

void MeshBuilder::AddBox(const Box& box) {
    const float c = std::cos(box.yaw), s = std::sin(box.yaw);
    std::array<glm::vec2, 4> ring{};
    const std::array<glm::vec2, 4> local{{{-box.half.x, -box.half.y},
                                          {box.half.x, -box.half.y},
                                          {box.half.x, box.half.y},
                                          {-box.half.x, box.half.y}}};
    for (int i = 0; i < 4; ++i) {
        ring[static_cast<std::size_t>(i)] =
            Turn(box.centre, c, s, local[static_cast<std::size_t>(i)]);
    }
    const glm::vec4 foot(glm::vec3(box.wall) * box.foot, box.wall.a);
    // v follows the height itself, not the height within the box: with a scale of 0.1, a box from
    // 2 to 7 runs from 0.2 to 0.7.
    const float v0 = box.base * box.uv_scale.y + box.uv_offset.y;
    const float v1 = box.top * box.uv_scale.y + box.uv_offset.y;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = ring[static_cast<std::size_t>(i)];
        const glm::vec2 q = ring[static_cast<std::size_t>((i + 1) % 4)];
        // Points from the box's centre to the middle of this wall, which is the way the wall
        // faces.
        const glm::vec2 mid = (p + q) * 0.5f - box.centre;
        const float width = glm::length(q - p);
        // Each wall starts its window grid somewhere else, so corners do not line up.
        const float u0 =
            box.uv_offset.x + (box.uv_scale.x != 0.0f ? static_cast<float>(i) * 0.37f : 0.0f);
        const float u1 = u0 + width * box.uv_scale.x;
        Quad({{p.x, box.base, p.y}, foot, {u0, v0}}, {{q.x, box.base, q.y}, foot, {u1, v0}},
             {{q.x, box.top, q.y}, box.wall, {u1, v1}}, {{p.x, box.top, p.y}, box.wall, {u0, v1}},
             {mid.x, 0.0f, mid.y});
    }
    // Both caps go round the ring the same way; Quad turns the bottom one over from its normal.
    auto cap = [&](float y, glm::vec3 normal, glm::vec4 color) {
        Quad({{ring[0].x, y, ring[0].y}, color, box.roof_uv},
             {{ring[1].x, y, ring[1].y}, color, box.roof_uv},
             {{ring[2].x, y, ring[2].y}, color, box.roof_uv},
             {{ring[3].x, y, ring[3].y}, color, box.roof_uv}, normal);
    };
    cap(box.top, {0, 1, 0}, box.roof);
    if (box.bottom) {
        cap(box.base, {0, -1, 0}, foot);
    }
}

void MeshBuilder::Flat(glm::vec2 centre, glm::vec2 half, float yaw, float y, glm::vec4 color,
                       glm::vec2 uv) {
    const float c = std::cos(yaw), s = std::sin(yaw);
    const glm::vec2 a = Turn(centre, c, s, {-half.x, -half.y});
    const glm::vec2 b = Turn(centre, c, s, {half.x, -half.y});
    const glm::vec2 d = Turn(centre, c, s, {half.x, half.y});
    const glm::vec2 e = Turn(centre, c, s, {-half.x, half.y});
    Quad({{a.x, y, a.y}, color, uv}, {{b.x, y, b.y}, color, uv}, {{d.x, y, d.y}, color, uv},
         {{e.x, y, e.y}, color, uv}, {0, 1, 0});
}
