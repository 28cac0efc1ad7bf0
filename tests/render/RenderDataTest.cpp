/*
 * Checks the data that rendering is driven by, without drawing anything: who owns a material, when
 * a mesh is well formed, how far a camera draws each layer, how long an effect plays, how animator
 * triggers are used up and what a scene load resets. Each test builds its own small world or mesh,
 * so no state passes between them. Where time matters, a headless runner steps the world with
 * frames of a fixed length.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

namespace {

// Asking a renderer for material() gives it a copy of its own, made on the first call and kept for
// later ones. shared_material() hands back whatever is in use without copying, so the checks look
// through that one and do not disturb what they measure.
TEST(MeshRendererTest, OwnMaterialIsCopiedOnceAndLeavesTheSharedOneAlone) {
    eng::World world;
    auto shared = eng::make_material("grey", glm::vec4(0.5f));
    auto& a = world.create("a").add_component<eng::MeshRenderer>();
    auto& b = world.create("b").add_component<eng::MeshRenderer>();
    a.set_shared_material(shared);
    b.set_shared_material(shared);

    a.material().color = glm::vec4(1, 0, 0, 1);
    a.material().emission = glm::vec4(1);
    EXPECT_EQ(shared->color, glm::vec4(0.5f)) << "the shared material keeps its colour";
    EXPECT_EQ(b.shared_material(), shared);
    EXPECT_NE(a.shared_material(), shared);
    EXPECT_EQ(a.shared_material()->emission, glm::vec4(1)) << "one copy, both changes kept";

    a.set_shared_material(shared); // assigning again shares again
    // The assignment dropped the renderer's own copy, so this call has to make a new one;
    // otherwise the green would land on the shared grey.
    a.material().color = glm::vec4(0, 1, 0, 1);
    EXPECT_EQ(shared->color, glm::vec4(0.5f));
}

TEST(MeshRendererTest, ACopyOwnsACopyOfAnOwnedMaterialAndSharesAShared) {
    eng::World world;
    auto shared = eng::make_material("grey", glm::vec4(0.5f));
    eng::GameObject& bike = world.create("bike");
    auto& frame = world.create("frame", &bike).add_component<eng::MeshRenderer>();
    // No shared material was assigned first, so this one belongs to the renderer from the start.
    frame.material().color = glm::vec4(1, 0, 0, 1); // owned: this bike's own paint
    auto& tyre = world.create("tyre", &bike).add_component<eng::MeshRenderer>();
    tyre.set_shared_material(shared);

    eng::GameObject& copy = world.instantiate(bike);
    // The parts are looked up by name under the copy, not in the world, where the template has
    // children of the same names.
    auto* copied_frame =
        copy.transform().find("frame")->game_object().get_component<eng::MeshRenderer>();
    auto* copied_tyre =
        copy.transform().find("tyre")->game_object().get_component<eng::MeshRenderer>();
    ASSERT_NE(copied_frame, nullptr);
    ASSERT_NE(copied_tyre, nullptr);

    EXPECT_NE(copied_frame->shared_material(), frame.shared_material()) << "a copy owns a copy";
    copied_frame->material().color = glm::vec4(0, 0, 1, 1);
    EXPECT_EQ(frame.shared_material()->color, glm::vec4(1, 0, 0, 1))
        << "the template keeps its paint";
    // The other direction as well: repainting the template must not reach a copy already made.
    frame.material().color = glm::vec4(0, 1, 0, 1);
    EXPECT_EQ(copied_frame->shared_material()->color, glm::vec4(0, 0, 1, 1));

    EXPECT_EQ(copied_tyre->shared_material(), shared)
        << "what the template shares, the copy shares";
    // Sharing lasts until the copy asks for a material of its own; the change then stays with it.
    copied_tyre->material().color = glm::vec4(1);
    EXPECT_EQ(shared->color, glm::vec4(0.5f));
}

TEST(MeshTest, ConsistencyCatchesMismatchedArraysAndBadIndices) {
    eng::Mesh mesh;
    // Three vertices, so 0 to 2 are the valid indices and 3 is the first bad one. The colour array
    // may be empty, but otherwise needs one entry per vertex.
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh.triangles = {0, 1, 2};
    EXPECT_TRUE(mesh.is_consistent());
    mesh.colors = {glm::vec4(1)};
    EXPECT_FALSE(mesh.is_consistent()) << "one colour for three vertices";
    mesh.colors.clear();
    mesh.triangles = {0, 1, 3};
    EXPECT_FALSE(mesh.is_consistent()) << "index past the last vertex";
    // Clearing must raise the revision, so that code holding an older number can tell the mesh has
    // changed. An empty mesh counts as consistent.
    const auto before = mesh.revision();
    mesh.clear();
    EXPECT_GT(mesh.revision(), before);
    EXPECT_TRUE(mesh.is_consistent());
}

TEST(CameraTest, ZeroLayerDistanceMeansFarClip) {
    eng::World world;
    auto& camera = world.create("cam").add_component<eng::Camera>();
    camera.layer_cull_distances[14] = 120.0f;
    EXPECT_EQ(camera.cull_distance(14), 120.0f);
    EXPECT_EQ(camera.cull_distance(15), camera.far_clip);
    // Layers run from 0 to 31. A number on either side of that range gets the far clip distance
    // instead of reading outside the table.
    EXPECT_EQ(camera.cull_distance(-1), camera.far_clip);
    EXPECT_EQ(camera.cull_distance(32), camera.far_clip);
}

TEST(ParticleSystemTest, OnePlayEndsAfterItsDurationInScaledTime) {
    eng::World world;
    auto& fx = world.create("boom").add_component<eng::ParticleSystem>();
    fx.duration = 0.5f;
    fx.play();
    eng::HeadlessRunner runner(world, 0.1f);
    // 0.3 s of the 0.5 s are played here; three more frames make 0.6 s and end it.
    runner.run_frames(3);
    EXPECT_TRUE(fx.is_playing());
    runner.run_frames(3);
    EXPECT_FALSE(fx.is_playing());
    EXPECT_EQ(fx.play_count(), 1);

    fx.looping = true;
    fx.play();
    // 2 s, four times the duration.
    runner.run_frames(20);
    EXPECT_TRUE(fx.is_playing()) << "a looping effect runs until stopped";
    fx.game_object().set_active(false);
    EXPECT_FALSE(fx.is_playing());
}

TEST(AnimatorTest, TriggerStaysSetUntilConsumed) {
    eng::World world;
    auto& animator = world.create("rider").add_component<eng::Animator>();
    animator.set_trigger("manual");
    EXPECT_TRUE(animator.is_trigger_set("manual"));
    EXPECT_TRUE(animator.consume_trigger("manual"));
    // Consuming clears the trigger, so one press cannot act twice. The history still holds the one
    // that was set, and names never set read as zero or false.
    EXPECT_FALSE(animator.consume_trigger("manual"));
    EXPECT_EQ(animator.trigger_history().size(), 1u);
    EXPECT_EQ(animator.get_float("missing"), 0.0f);
    EXPECT_FALSE(animator.get_bool("missing"));
}

TEST(RenderSettingsTest, SceneLoadStartsFromTheDefaults) {
    eng::World world;
    auto& settings = world.add_system<eng::RenderSettings>();
    settings.skybox = eng::make_material("night", glm::vec4(0, 0, 0.2f, 1));
    settings.fog = false;
    // The scene builds nothing, so the defaults seen below can only come from the load itself.
    world.scenes().add("next", [](eng::World&) {});
    world.scenes().load("next");
    // The load is followed by a frame before the settings are read. They are reset in place: the
    // reference taken earlier must still be the world's settings.
    eng::HeadlessRunner(world).run_frames(1);
    EXPECT_FALSE(settings.skybox);
    EXPECT_TRUE(settings.fog);
}

} // namespace
