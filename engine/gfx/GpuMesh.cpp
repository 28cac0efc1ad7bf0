/*
 * Packs a mesh's separate arrays into one interleaved vertex buffer plus an index buffer, and
 * draws them instanced. The constructor records the vertex layout once in the vertex array, and
 * upload then only replaces buffer contents. For drawing, bind_instances must come right before
 * draw: it supplies the instance attributes and leaves the vertex array bound, which draw relies
 * on.
 */
#include "engine/gfx/GpuMesh.h"

#include <vector>

namespace eng {
namespace {

// Position, normal, colour and uv: 12 floats or 48 bytes a vertex, in the order upload writes
// them.
constexpr int kVertexFloats = 3 + 3 + 4 + 2;

void* offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes); // GL's buffer offsets travel as pointers
}

} // namespace

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding, so upload and draw reach the index buffer by
    // binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const GLsizei stride = kVertexFloats * sizeof(float);
    const int sizes[4] = {3, 3, 4, 2};
    std::size_t at = 0;
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        // Attributes 0 to 3 start at bytes 0, 12, 24 and 40. Each pointer captures the vertex
        // buffer bound at this moment.
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, offset(at * sizeof(float)));
        at += static_cast<std::size_t>(sizes[i]);
    }
    for (GLuint i = 4; i <= 12; ++i) {
        glEnableVertexAttribArray(i);
        // A divisor of 1 advances these once per instance instead of once per vertex. They have no
        // buffer until bind_instances gives them one.
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

bool GpuMesh::upload(const Mesh& mesh) {
    std::vector<float> v;
    v.reserve(mesh.positions.size() * kVertexFloats);
    bool translucent = false;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        translucent = translucent || c.a < 1.0f;
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
    }
    // Indices naming missing vertices would read outside the buffer: drop such triangles.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.triangles.size());
    const std::size_t n = mesh.positions.size();
    // Indices left over after the last whole triangle are ignored: with 7 of them, t stops after
    // 3.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const std::uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1],
                            c = mesh.triangles[t + 2];
        if (a < n && b < n && c < n) {
            indices.insert(indices.end(), {a, b, c});
        }
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_DYNAMIC_DRAW);
    // Unbinds the vertex array, so an upload may not come between bind_instances and draw.
    glBindVertexArray(0);
    index_count_ = static_cast<GLsizei>(indices.size());
    uploaded_revision = mesh.revision();
    return translucent;
}

void GpuMesh::bind_instances(GLuint buffer, std::size_t first) const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = instance_floats * sizeof(float);
    // An instance takes 36 floats or 144 bytes, so first = 2 starts at byte 288.
    const std::size_t base = first * static_cast<std::size_t>(stride);
    // Model matrix columns at 4..7, normal columns (stored as vec4) at 8..10, then colour, glow.
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, offset(base + i * 16));
    }
    for (GLuint i = 0; i < 3; ++i) {
        // The columns lie 16 bytes apart but only three floats of each are read. They fill bytes
        // 64 to 111, which puts the colour at 112 and the glow at 128.
        glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, stride, offset(base + 64 + i * 16));
    }
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, offset(base + 112));
    glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, offset(base + 128));
}

void GpuMesh::draw(int instances) const {
    glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr, instances);
}

} // namespace eng
