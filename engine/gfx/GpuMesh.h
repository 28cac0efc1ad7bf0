#pragma once
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

namespace eng {

// One mesh in video memory: a vertex array with position, normal, colour and uv, and an
// index buffer. Drawn instanced: the per-instance attributes (see Shaders.cpp) come from
// the renderer's instance buffer, pointed at with bind_instances before each draw.
class GpuMesh {
public:
    // Floats per instance: model matrix, three normal-matrix columns, colour, glow.
    static constexpr int instance_floats = 16 + 12 + 4 + 4;

    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the contents. Missing normals become up, missing colours white. Returns
    // whether any vertex colour is translucent (the mesh then draws blended).
    bool upload(const Mesh& mesh);
    // Points the instance attributes at `buffer`, starting `first` instances in.
    void bind_instances(GLuint buffer, std::size_t first) const;
    void draw(int instances) const;

    GLsizei index_count() const { return index_count_; }
    std::uint64_t uploaded_revision = ~std::uint64_t{0};

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei index_count_ = 0;
};

} // namespace eng
