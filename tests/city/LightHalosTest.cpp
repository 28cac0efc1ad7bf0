/*
 * Checks when light halos are drawn and in what colour, then the shape of their mesh. On a world
 * tick each halo takes the glow colour from the shared render settings and, if it has one, the
 * state of its lamp; from these it switches the renderer on its own object on or off and sets that
 * material's emission. The glow and the lamp must therefore be set before the tick, and the
 * results read after it.
 */
#include "game/city/LightHalos.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

namespace {

// The lamps' halos give off the sky's glow: none by day (nothing drawn), warm at night;
// a beacon's halo also goes out while its lamp blinks off, in the lamp's tint.
TEST(LightHalos, ShowOnlyWhileTheSkyMakesLampsGlowAndTheirLampIsOn) {
    eng::World world;
    auto& look = world.add_system<eng::RenderSettings>();
    // Makes one object with a renderer and a halo. Each call makes its own material, so the two
    // halos can carry different emissions. Strength 1 leaves the glow unscaled, which lets the
    // checks below compare exact colours.
    auto halo = [&](const char* name) -> eng::MeshRenderer& {
        eng::GameObject& object = world.create(name);
        auto& renderer = object.add_component<eng::MeshRenderer>();
        renderer.shape = eng::MeshShape::Custom;
        renderer.mesh = LightHalos::BuildMesh({{0, 5, 0}, {10, 5, 0}}, 2.0f);
        renderer.set_shared_material(eng::make_material(name, {0, 0, 0, 1}));
        object.add_component<LightHalos>().strength = 1.0f;
        return renderer;
    };
    eng::MeshRenderer& street = halo("street");
    eng::MeshRenderer& beacon = halo("beacon");
    auto& lamp = world.create("lamp").add_component<eng::MeshRenderer>();
    // The lamp's base colour is red throughout; only its emission changes between the cases, and
    // the beacon's halo has to follow that.
    lamp.set_shared_material(eng::make_material("lamp", {0.6f, 0, 0, 1}));
    auto* follow = beacon.game_object().get_component<LightHalos>();
    // Only the beacon is given a lamp. The street halo has none and goes by the sky alone.
    follow->lamp = lamp;
    follow->tint = {1.0f, 0.0f, 0.0f};
    const glm::vec4 night{0.9f, 0.8f, 0.5f, 1.0f}, on{1, 0, 0, 1};
    struct Case {
        const char* when;
        glm::vec4 glow, lamp;
        bool street, beacon;
    };
    // One world runs through the cases in order. Day comes again at the end to show that a halo
    // lit at night is switched off once more, not merely dark from the start.
    for (const Case& c : {Case{"day", glm::vec4(0.0f), on, false, false},
                          Case{"night, beacon on", night, on, true, true},
                          Case{"night, beacon off", night, glm::vec4(0.0f), true, false},
                          Case{"day again", glm::vec4(0.0f), on, false, false}}) {
        look.glow_color = c.glow;
        lamp.material().emission = c.lamp;
        world.tick(1.0f / 60);
        EXPECT_EQ(street.enabled(), c.street) << c.when;
        EXPECT_EQ(beacon.enabled(), c.beacon) << c.when;
        if (c.beacon) {
            EXPECT_EQ(glm::vec3(street.material().emission), glm::vec3(night)) << c.when;
            // Glow times tint, channel by channel: (0.9, 0.8, 0.5) by (1, 0, 0) leaves (0.9, 0,
            // 0).
            EXPECT_EQ(glm::vec3(beacon.material().emission), glm::vec3(0.9f, 0, 0)) << c.when;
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
        // The radius is 1.5, so a vertex more than 1 m out has to be part of the rim, where alpha
        // is exactly 0.
        if (d > 1.0f) {
            EXPECT_EQ(mesh->colors[i].a, 0.0f);
        }
        solid = std::max(solid, mesh->colors[i].a);
    }
    // The rim check alone would pass for a halo that is transparent all over, so some vertex must
    // be clearly visible.
    EXPECT_GT(solid, 0.3f);
}

} // namespace
