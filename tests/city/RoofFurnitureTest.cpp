/*
 * Builds each kind of roof furniture as child parts of a piece and checks that the parts stay
 * within the piece's box, that an unknown kind adds nothing, and that the antenna's lamp goes on
 * and off. The builder works on an object the caller has already created; a blinking light it adds
 * sits on that object and changes its lamp as the world ticks.
 */
#include "game/city/RoofFurniture.h"
#include "game/city/BlinkingLight.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

TEST(RoofFurniture, EveryKindFillsItsPieceAndAnUnknownKindAddsNothing) {
    eng::World world;
    const glm::vec3 size{2.0f, 3.0f, 2.0f};
    for (const std::string& kind : RoofFurniture::Kinds()) {
        eng::GameObject& piece = world.create(kind);
        RoofFurniture::Build(world, piece, kind, size, glm::vec4(0.5f));
        int parts = 0;
        for (eng::MeshRenderer* r : world.find_components<eng::MeshRenderer>()) {
            // The pieces of earlier kinds are still in the world, so parts are picked out by their
            // parent.
            if (r->transform().parent() != &piece.transform()) {
                continue;
            }
            ++parts;
            // Inside the piece's box, so what is drawn is what the rider hits.
            const glm::vec3 at = r->transform().local_position();
            // Sizes are full extents and positions are relative to the piece's middle. For the 3 m
            // height, a part's offset plus its half height may reach 1.5 + 0.08 = 1.58.
            const glm::vec3 half = r->size * 0.5f;
            for (int i = 0; i < 3; ++i) {
                EXPECT_LE(std::abs(at[i]) +
                              (r->shape == eng::MeshShape::Sphere ? r->size.x * 0.5f : half[i]),
                          size[i] * 0.5f + 0.08f)
                    << kind << " part " << r->game_object().name << " axis " << i;
            }
        }
        EXPECT_GE(parts, 2) << kind;
    }
    eng::GameObject& plain = world.create("plain");
    RoofFurniture::Build(world, plain, "sofa", glm::vec3(1.0f), glm::vec4(1.0f));
    EXPECT_EQ(plain.transform().child_count(), 0u);
}

TEST(RoofFurniture, TheAntennasRedLightBlinks) {
    eng::World world;
    eng::GameObject& piece = world.create("antenna");
    RoofFurniture::Build(world, piece, "antenna", {0.6f, 6.0f, 0.6f}, glm::vec4(0.5f));
    auto* light = piece.get_component<BlinkingLight>();
    ASSERT_NE(light, nullptr);
    int on = 0, off = 0;
    // 120 frames are 2 s, longer than one cycle of 1.4 s. A single cycle has about 30 lit frames
    // and 54 dark ones, which is where the two limits come from.
    for (int frame = 0; frame < 120; ++frame) {
        world.tick(1.0f / 60);
        (light->lamp->material().emission.r > 0.5f ? on : off) += 1;
    }
    // 0.5 s on in every 1.4 s: over two seconds both, the light on about a third of it.
    EXPECT_GT(on, 30);
    EXPECT_GT(off, 50);
}

} // namespace
