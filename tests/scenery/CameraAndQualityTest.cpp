#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/CameraController.h"
#include "game/scenery/FieldOfViewWithTime.h"
#include "game/scenery/LayerCullingScript.h"
#include "game/scenery/QualityManager.h"
#include "packages/bicycle/CameraSwitcher.h"
#include "packages/rain/RainMesh.h"

#include <gtest/gtest.h>

namespace {

constexpr float kStep = 0.02f; // one frame of this length runs exactly one physics step

TEST(LayerCullingTest, ShortensLayersFourteenSixteenAndTwentyOneOnly) {
    eng::World world;
    auto& object = world.create("main camera");
    auto& camera = object.add_component<eng::Camera>();
    object.add_component<LayerCullingScript>();
    world.create("no camera").add_component<LayerCullingScript>(); // does nothing
    world.tick(kStep);

    EXPECT_FLOAT_EQ(camera.cull_distance(14), 120.0f);
    EXPECT_FLOAT_EQ(camera.cull_distance(16), 80.0f);
    EXPECT_FLOAT_EQ(camera.cull_distance(21), 60.0f);
    for (int layer : {0, 13, 15, 17, 20, 22, 31}) {
        EXPECT_FLOAT_EQ(camera.cull_distance(layer), camera.far_clip) << layer;
    }
}

struct RainQualityTest : ::testing::Test {
    void TearDown() override { QualityManager::quality = Quality::Highest; }
    static int drops(bool with_manager, int configured) {
        eng::World world;
        if (with_manager) {
            world.create("quality").add_component<QualityManager>();
        }
        auto& rain = world.create("rain");
        rain.add_component<eng::MeshRenderer>();
        auto& mesh = rain.add_component<pkg::RainMesh>();
        mesh.particleCount = configured;
        world.tick(kStep);
        EXPECT_EQ(mesh.mesh()->positions.size(), 4u * std::size_t(mesh.builtParticleCount()));
        EXPECT_TRUE(mesh.mesh()->is_consistent());
        return mesh.builtParticleCount();
    }
};

TEST_F(RainQualityTest, LevelsBelow211BuildHalfTheDrops) {
    EXPECT_EQ(drops(true, 401), 401) << "Highest, as the game leaves it";
    const std::pair<Quality, int> rows[] = {
        {Quality::Lowest, 200}, {Quality::Medium, 200}, {Quality::High, 401}};
    for (const auto& [level, expected] : rows) {
        QualityManager::quality = level;
        EXPECT_EQ(drops(true, 401), expected) << static_cast<int>(level);
    }
    QualityManager::quality = Quality::Medium;
    EXPECT_EQ(drops(false, 401), 401) << "a scene without a quality manager builds all";
}

TEST(FieldOfViewTest, ZoomsAtTwentyDegreesASecondDownToTwenty) {
    eng::World world;
    auto& camera = world.create("camera").add_component<eng::Camera>();
    auto& zoom_object = world.create("zoom");
    zoom_object.set_active(false);
    auto& zoom = zoom_object.add_component<FieldOfViewWithTime>();
    zoom.camera = camera;
    zoom_object.set_active(true);
    EXPECT_FLOAT_EQ(camera.field_of_view, 60.0f);

    for (int i = 0; i < 50; ++i) {
        world.tick(kStep);
    }
    EXPECT_NEAR(camera.field_of_view, 40.0f, 1e-3f);
    for (int i = 0; i < 100; ++i) {
        world.tick(kStep);
    }
    EXPECT_FLOAT_EQ(camera.field_of_view, 20.0f);

    zoom_object.set_active(false); // enabling again restarts the zoom
    zoom.StartFielOfView = 15.0f;
    zoom_object.set_active(true);
    EXPECT_FLOAT_EQ(camera.field_of_view, 15.0f);
    world.tick(kStep);
    EXPECT_FLOAT_EQ(camera.field_of_view, 20.0f) << "never narrower than 20";
}

TEST(CameraControllerTest, TheSwitcherTogglesToItsFrontViewAndBack) {
    eng::World world;
    auto& back = world.create("back camera");
    auto& front = world.create("front camera");
    front.set_active(false);
    world.create("camera controller").add_component<CameraController>().FrontCameraView = front;
    auto& switcher = world.create("bicycle").add_component<pkg::CameraSwitcher>();
    switcher.backCamera = back;

    switcher.SwitchCamera();
    EXPECT_TRUE(front.active_self());
    EXPECT_FALSE(back.active_self());
    switcher.SwitchCamera();
    EXPECT_FALSE(front.active_self());
    EXPECT_TRUE(back.active_self());
    EXPECT_FALSE(switcher.IsFrontCamera);
}

} // namespace
