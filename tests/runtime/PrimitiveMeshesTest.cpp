#include "engine/gfx/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct Shape {
    const char* name;
    std::function<eng::Mesh()> make;
    glm::vec3 half_extent; // of the bounds the mesh must fill
};

// Every shape is a closed convex solid: consistent arrays, filling its box exactly, and
// each face turned outwards (the renderer culls back faces, so an inward face vanishes).
TEST(PrimitiveMeshes, ClosedOutwardShapesFillingTheirBounds) {
    const Shape shapes[] = {
        {"box", eng::make_box_mesh, glm::vec3(0.5f)},
        {"ramp", eng::make_ramp_mesh, glm::vec3(0.5f)},
        {"cylinder", [] { return eng::make_cylinder_mesh(); }, glm::vec3(0.5f)},
        {"sphere", [] { return eng::make_sphere_mesh(); }, glm::vec3(0.5f)},
        {"capsule", [] { return eng::make_capsule_mesh(0.6f, 2.0f); }, {0.3f, 1.0f, 0.3f}},
        // Shorter than it is wide: a sphere of the diameter.
        {"stubby capsule", [] { return eng::make_capsule_mesh(1.0f, 0.4f); }, glm::vec3(0.5f)},
    };
    for (const Shape& s : shapes) {
        const eng::Mesh m = s.make();
        ASSERT_TRUE(m.is_consistent()) << s.name;
        ASSERT_FALSE(m.triangles.empty()) << s.name;
        EXPECT_GT(m.revision(), 0u) << s.name;
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (glm::vec3 p : m.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Round shapes touch their bounds only at ring vertices: allow a facet's sag.
        EXPECT_LT(glm::length(hi - s.half_extent), 0.03f) << s.name;
        EXPECT_LT(glm::length(lo + s.half_extent), 0.03f) << s.name;
        // The mean of the vertices lies inside a convex solid (the ramp's slope passes
        // through the middle of its bounds, so that point would not do).
        glm::vec3 centre(0.0f);
        for (glm::vec3 p : m.positions) {
            centre += p / static_cast<float>(m.positions.size());
        }
        for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
            const glm::vec3 a = m.positions[m.triangles[t]];
            const glm::vec3 b = m.positions[m.triangles[t + 1]];
            const glm::vec3 c = m.positions[m.triangles[t + 2]];
            const glm::vec3 n = m.normals[m.triangles[t]];
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << s.name;
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0.0f)
                << s.name << " face " << t / 3;
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f)
                << s.name << " winding " << t / 3;
        }
    }
}

TEST(PrimitiveMeshes, RampRisesAlongForward) {
    const eng::Mesh m = eng::make_ramp_mesh();
    for (glm::vec3 p : m.positions) {
        if (p.y > 0.4f) {
            EXPECT_GT(p.z, 0.4f) << "only the high end (+z) reaches the top";
        }
    }
}

} // namespace
