/*
 * Empties and checks mesh arrays; clear() also raises the revision, so renderers notice.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace eng {

void Mesh::clear() {
    positions.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    uvs.clear();
    triangles.clear();
    mark_changed();
}

// Optional arrays may be empty or match the vertex count. An empty mesh passes, as it has no index
// to check.
bool Mesh::is_consistent() const {
    const std::size_t n = positions.size();
    auto fits = [n](std::size_t size) { return size == 0 || size == n; };
    if (!fits(normals.size()) || !fits(tangents.size()) || !fits(colors.size()) ||
        !fits(uvs.size()) || triangles.size() % 3 != 0) {
        return false;
    }
    return std::all_of(triangles.begin(), triangles.end(),
                       [n](std::uint32_t index) { return index < n; });
}

} // namespace eng
