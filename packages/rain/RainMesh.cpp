/*
 * Keeps a list of streak tops and rewrites a shared mesh from it as they fall. awake settles which
 * mesh is used, Rebuild sizes it and scatters the drops, and update moves them, with write_drop
 * turning each top into four corners. Indices and texture coordinates are set only in Rebuild,
 * since falling changes positions alone. Rebuild dereferences the mesh, so awake has to run first.
 */
#include "packages/rain/RainMesh.h"

#include "engine/app/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "packages/rain/RainQualitySource.h"

#include <algorithm>

namespace pkg {

void RainMesh::awake() {
    auto* renderer = game_object().get_component<eng::MeshRenderer>();
    if (renderer && renderer->mesh) {
        // An existing mesh is adopted, and Rebuild will clear and refill it.
        mesh_ = renderer->mesh;
        return;
    }
    // Created even without a renderer, so Rebuild and update have a mesh to write to.
    mesh_ = std::make_shared<eng::Mesh>();
    if (renderer) {
        renderer->shape = eng::MeshShape::Custom;
        renderer->mesh = mesh_;
        renderer->cast_shadows = false;
    }
}

void RainMesh::start() {
    Rebuild();
}

int RainMesh::drops_for_quality() const {
    // A negative count would become a huge size when cast to size_t in Rebuild.
    const int configured = std::max(particleCount, 0);
    const auto* source = world().find_component<RainQualitySource>(true);
    if (source && source->quality_level() < RainQualitySource::kHalfDropsBelow) {
        return configured / 2;
    }
    return configured;
}

void RainMesh::Rebuild() {
    // The world's generator keeps a headless run repeatable; a world without one gets a
    // fixed seed of its own.
    eng::Random fallback;
    eng::Random& random = world().system<eng::Random>() ? *world().system<eng::Random>() : fallback;
    const std::size_t count = static_cast<std::size_t>(drops_for_quality());
    drops_.resize(count);
    for (glm::vec3& drop : drops_) {
        drop = {random.range(-0.5f, 0.5f) * areaSize.x, -random.range(0.0f, 1.0f) * areaSize.y,
                random.range(-0.5f, 0.5f) * areaSize.z};
    }
    eng::Mesh& mesh = *mesh_;
    mesh.clear();
    mesh.positions.resize(4 * count);
    mesh.uvs.resize(4 * count);
    mesh.triangles.resize(6 * count);
    for (std::size_t i = 0; i < count; ++i) {
        // Four corners and two triangles per drop: drop 2 owns vertices 8 to 11 and indices 12 to
        // 17, giving triangles 8, 10, 9 and 10, 11, 9.
        const auto v = static_cast<std::uint32_t>(4 * i);
        mesh.uvs[v] = {0.0f, 1.0f};
        mesh.uvs[v + 1] = {1.0f, 1.0f};
        mesh.uvs[v + 2] = {0.0f, 0.0f};
        mesh.uvs[v + 3] = {1.0f, 0.0f};
        std::uint32_t* t = &mesh.triangles[6 * i];
        t[0] = v;
        t[1] = v + 2;
        t[2] = v + 1;
        t[3] = v + 2;
        t[4] = v + 3;
        t[5] = v + 1;
        write_drop(i);
    }
    mesh.mark_changed();
}

void RainMesh::write_drop(std::size_t index) {
    const glm::vec3 top = drops_[index];
    const glm::vec3 half_width{dropWidth * 0.5f, 0.0f, 0.0f};
    const glm::vec3 bottom = top - glm::vec3(0.0f, dropLength, 0.0f);
    glm::vec3* p = &mesh_->positions[4 * index];
    p[0] = top - half_width;
    p[1] = top + half_width;
    p[2] = bottom - half_width;
    p[3] = bottom + half_width;
}

void RainMesh::update() {
    const float fall = fallSpeed * time().delta_time();
    if (drops_.empty() || fall == 0.0f) {
        return;
    }
    for (std::size_t i = 0; i < drops_.size(); ++i) {
        drops_[i].y -= fall;
        // Adding the height rather than resetting to 0 keeps the overshoot: in a 25 m box, -25.1
        // becomes -0.1, so drops don't bunch up at the top.
        if (drops_[i].y < -areaSize.y) {
            drops_[i].y += areaSize.y; // through the floor of the box: back in at its top
        }
        write_drop(i);
    }
    mesh_->mark_changed();
}

} // namespace pkg
