#include "game/race/GuideArrowMesh.h"

#include <glm/geometric.hpp>

#include <array>
#include <initializer_list>

namespace GuideArrowMesh {
namespace {

constexpr float kHalfDepth = 0.08f;

// One flat, convex face: its own corners and normal, fanned from the first corner and
// wound so that it is seen from the side `normal` points to, in whichever order the
// corners come.
void Face(eng::Mesh& mesh, std::initializer_list<glm::vec3> corners, glm::vec3 normal) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (glm::vec3 c : corners) {
        mesh.positions.push_back(c);
        mesh.normals.push_back(normal);
    }
    const glm::vec3* c = corners.begin();
    const bool flip = glm::dot(glm::cross(c[1] - c[0], c[2] - c[0]), normal) < 0.0f;
    const auto n = static_cast<std::uint32_t>(corners.size());
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        const std::uint32_t b = first + i, d = first + i + 1;
        mesh.triangles.insert(mesh.triangles.end(), {first, flip ? d : b, flip ? b : d});
    }
}

} // namespace

std::shared_ptr<eng::Mesh> Build() {
    // The outline, anticlockwise seen from above (+y): tail, shaft, head, tip.
    constexpr std::array<glm::vec2, 7> outline{{
        {0.15f, -0.65f},
        {0.15f, 0.05f},
        {0.42f, 0.05f},
        {0.0f, 0.65f},
        {-0.42f, 0.05f},
        {-0.15f, 0.05f},
        {-0.15f, -0.65f},
    }};
    auto at = [&](int i, float y) { return glm::vec3(outline[i].x, y, outline[i].y); };
    auto mesh = std::make_shared<eng::Mesh>();
    const float top = kHalfDepth, bottom = -kHalfDepth;
    // Top and bottom: the shaft's rectangle and the head's triangle.
    Face(*mesh, {at(0, top), at(6, top), at(5, top), at(1, top)}, {0, 1, 0});
    Face(*mesh, {at(2, top), at(4, top), at(3, top)}, {0, 1, 0});
    Face(*mesh, {at(0, bottom), at(1, bottom), at(5, bottom), at(6, bottom)}, {0, -1, 0});
    Face(*mesh, {at(2, bottom), at(3, bottom), at(4, bottom)}, {0, -1, 0});
    // The rim, one face per edge.
    for (int i = 0; i < static_cast<int>(outline.size()); ++i) {
        const int j = (i + 1) % static_cast<int>(outline.size());
        const glm::vec2 edge = outline[j] - outline[i];
        const glm::vec3 out = glm::normalize(glm::vec3(edge.y, 0.0f, -edge.x));
        Face(*mesh, {at(i, bottom), at(i, top), at(j, top), at(j, bottom)}, out);
    }
    mesh->mark_changed();
    return mesh;
}

} // namespace GuideArrowMesh
