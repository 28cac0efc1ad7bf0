#include "game/city/CityBuilder.h"

#include "game/city/CityMeshes.h"
#include "game/city/CityPlanner.h"
#include "game/city/CityTexture.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace CityBuilder {
namespace {

void AddMeshObject(eng::World& world, eng::GameObject& parent, const char* name,
                   std::shared_ptr<eng::Mesh> mesh) {
    if (mesh->triangles.empty()) {
        return;
    }
    eng::GameObject& object = world.create(name, &parent);
    auto& renderer = object.add_component<eng::MeshRenderer>();
    renderer.shape = eng::MeshShape::Custom;
    renderer.mesh = std::move(mesh);
    // The city is lit by the sun but throws no shadow: drawing all of it into the shadow
    // map would cost more than the rest of the frame, and its roofs lie under the decks.
    renderer.cast_shadows = false;
    auto material = eng::make_material(std::string("city_") + name, glm::vec4(1.0f));
    material->texture = CityTexture::Name;
    material->wet = 1.0f; // roofs, streets and the decks' paint get wet in rain
    renderer.set_shared_material(material);
}

} // namespace

void Build(eng::World& world, eng::GameObject& parent, const CitySite& site, Quality quality) {
    if (quality <= Quality::Lowest) {
        return;
    }
    CityPlanner::Detail detail;
    detail.near_blocks = quality >= Quality::Medium;
    detail.skyline = quality >= Quality::High;
    detail.clutter = quality >= Quality::Highest;
    detail.parapets = quality >= Quality::Highest;
    detail.reach = quality >= Quality::Highest ? 110.0f : 90.0f;
    CityPlan plan = CityPlanner::Plan(site, detail);
    if (quality < Quality::High) {
        plan.street_lights.clear();
    }
    AddMeshObject(world, parent, "City", CityMeshes::Build(plan, site));
    AddMeshObject(world, parent, "SurfaceDetail", CityMeshes::BuildSurfaceDetail(site));
}

} // namespace CityBuilder
