/*
 * Builds one vertex-coloured mesh holding a halo for every lamp position, then decides each frame
 * whether a renderer shows it and how bright it is. The alpha written into the vertices gives the
 * soft falloff and stays fixed; late_update only switches the renderer and sets its material's
 * emission. BuildMesh just returns the mesh, so attaching it to a renderer is the caller's job.
 */
#include "game/city/LightHalos.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr int kRim = 8; // corners round each disc
constexpr float kCentreAlpha = 0.6f;

// One disc: a fan from the centre out to a clear rim, in the plane of `u` and `v`.
void Disc(eng::Mesh& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v, float radius) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec3 normal = glm::normalize(glm::cross(u, v));
    mesh.positions.push_back(centre);
    mesh.colors.emplace_back(1.0f, 1.0f, 1.0f, kCentreAlpha);
    for (int i = 0; i < kRim; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kRim;
        mesh.positions.push_back(centre + (u * std::cos(a) + v * std::sin(a)) * radius);
        mesh.colors.emplace_back(1.0f, 1.0f, 1.0f, 0.0f);
    }
    // One pass more than the rim has corners, because the centre vertex needs a normal too: 8 + 1
    // = 9, matching positions and colours.
    for (int i = 0; i <= kRim; ++i) {
        mesh.normals.push_back(normal);
    }
    // The modulo closes the fan: for i = 7 the triangle joins corner first + 8 back to first + 1.
    for (std::uint32_t i = 0; i < kRim; ++i) {
        mesh.triangles.insert(mesh.triangles.end(),
                              {first, first + 1 + i, first + 1 + (i + 1) % kRim});
    }
}

} // namespace

std::shared_ptr<eng::Mesh> LightHalos::BuildMesh(const std::vector<glm::vec3>& centres,
                                                 float radius) {
    auto mesh = std::make_shared<eng::Mesh>();
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    for (glm::vec3 c : centres) {
        Disc(*mesh, c, x, y, radius);
        Disc(*mesh, c, z, y, radius);
        Disc(*mesh, c, x, z, radius);
    }
    mesh->mark_changed();
    return mesh;
}

void LightHalos::late_update() {
    auto* renderer = game_object().get_component<eng::MeshRenderer>();
    const auto* look = world().system<eng::RenderSettings>();
    if (renderer == nullptr || look == nullptr) {
        return;
    }
    const glm::vec3 glow = glm::vec3(look->glow_color) * strength * tint;
    const eng::MeshRenderer* followed = lamp.get();
    // With no lamp to follow the halo counts as on; a followed lamp without a material counts as
    // dark.
    const bool lamp_on =
        followed == nullptr ||
        glm::vec3(followed->shared_material() ? followed->shared_material()->emission
                                              : glm::vec4(0.0f)) != glm::vec3(0.0f);
    const bool lit = glow.r + glow.g + glow.b > 0.0f && lamp_on;
    renderer->set_enabled(lit);
    if (lit) {
        renderer->material().emission = glm::vec4(glow, 1.0f);
    }
}
