#include "game/city/LightHalos.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

namespace {

// The lamps' halos give off the sky's glow: none by day (nothing drawn), warm at night.
TEST(LightHalos, ShowOnlyWhileTheSkyMakesLampsGlow) {
    eng::World world;
    auto& look = world.add_system<eng::RenderSettings>();
    eng::GameObject& object = world.create("halos");
    auto& renderer = object.add_component<eng::MeshRenderer>();
    renderer.shape = eng::MeshShape::Custom;
    renderer.mesh = LightHalos::BuildMesh({{0, 5, 0}, {10, 5, 0}}, 2.0f);
    renderer.set_shared_material(eng::make_material("halos", {0, 0, 0, 1}));
    object.add_component<LightHalos>().strength = 1.0f;
    struct Case {
        const char* sky;
        glm::vec4 glow;
        bool shown;
    };
    for (const Case& c :
         {Case{"day", glm::vec4(0.0f), false}, Case{"night", {0.9f, 0.8f, 0.5f, 1.0f}, true},
          Case{"day again", glm::vec4(0.0f), false}}) {
        look.glow_color = c.glow;
        world.tick(1.0f / 60);
        EXPECT_EQ(renderer.enabled(), c.shown) << c.sky;
        if (c.shown) {
            EXPECT_EQ(glm::vec3(renderer.material().emission), glm::vec3(c.glow)) << c.sky;
        }
    }
}

// Each halo is soft: seen-through at every rim corner, most solid at its centre, and
// within its radius of the lamp.
TEST(LightHalos, EachHaloFadesOutToItsRim) {
    const glm::vec3 lamp{3, 4, 5};
    const auto mesh = LightHalos::BuildMesh({lamp}, 1.5f);
    ASSERT_TRUE(mesh->is_consistent());
    ASSERT_FALSE(mesh->triangles.empty());
    float solid = 0.0f;
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        const float d = glm::distance(mesh->positions[i], lamp);
        EXPECT_LE(d, 1.5f + 1e-4f);
        if (d > 1.0f) {
            EXPECT_EQ(mesh->colors[i].a, 0.0f);
        }
        solid = std::max(solid, mesh->colors[i].a);
    }
    EXPECT_GT(solid, 0.3f);
}

} // namespace
