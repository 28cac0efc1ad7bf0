#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace eng {

// Triangle geometry built by code (skid marks, generated level pieces). The arrays are
// parallel: vertex i has positions[i] and, where the array is not empty, normals[i],
// tangents[i], colors[i] and uvs[i]. `triangles` holds three vertex indices per triangle.
// A renderer uploads the mesh again whenever `revision()` has moved since it last looked.
class Mesh {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents;
    std::vector<glm::vec4> colors; // RGBA 0..1, alpha is the mark's opacity
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> triangles;

    // Call after changing the arrays, so drawing picks the change up.
    void mark_changed() { ++revision_; }
    std::uint64_t revision() const { return revision_; }
    void clear();
    // False when the arrays disagree in length or a triangle names a missing vertex.
    bool is_consistent() const;

private:
    std::uint64_t revision_ = 0;
};

} // namespace eng
