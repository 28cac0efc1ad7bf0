/*
 * Runs the camera and quality scripts of a scene in small worlds and reads the results from the
 * camera, the mesh or the objects' active state. Most scripts do their work as the world ticks, so
 * the number of frames times the frame length gives the game time that an expected value is based
 * on. The quality level and the bicycle's speed are static and outlive a world, so tests that
 * change them put them back for those that follow.
 */
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/CameraController.h"
#include "game/scenery/FieldOfViewWithTime.h"
#include "game/scenery/LayerCullingScript.h"
#include "game/scenery/QualityManager.h"
#include "game/scenery/SpeedFieldOfView.h"
#include "packages/bicycle/BicycleController.h"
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
    // The direct neighbours of the three layers and both ends of the range; a layer without its
    // own distance reports the camera's far plane.
    for (int layer : {0, 13, 15, 17, 20, 22, 31}) {
        EXPECT_FLOAT_EQ(camera.cull_distance(layer), camera.far_clip) << layer;
    }
}

struct RainQualityTest : ::testing::Test {
    // The level is static, so without this a lowered one would reach later tests, also when an
    // expectation fails.
    void TearDown() override { QualityManager::quality = Quality::High; }
    // Builds a new world on each call and returns the number of drops the mesh was made with. The
    // quality level must be set before the call. A drop has four vertices: 401 drops make 1604
    // positions.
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
    // Runs before this test sets any level, so it checks the value the static already has.
    EXPECT_EQ(drops(true, 401), 401) << "Highest, as the game leaves it";
    const std::pair<Quality, int> rows[] = {
        {Quality::Lowest, 200}, {Quality::Medium, 200}, {Quality::High, 401}};
    for (const auto& [level, expected] : rows) {
        QualityManager::quality = level;
        EXPECT_EQ(drops(true, 401), expected) << static_cast<int>(level);
    }
    // Medium would halve the count if the mesh went by the static level itself; without a manager
    // in the scene the level has no effect.
    QualityManager::quality = Quality::Medium;
    EXPECT_EQ(drops(false, 401), 401) << "a scene without a quality manager builds all";
}

TEST(FieldOfViewTest, ZoomsAtTwentyDegreesASecondDownToTwenty) {
    eng::World world;
    auto& camera = world.create("camera").add_component<eng::Camera>();
    auto& zoom_object = world.create("zoom");
    // Kept inactive until the camera is assigned, because enabling is what starts the zoom and
    // sets the first angle.
    zoom_object.set_active(false);
    auto& zoom = zoom_object.add_component<FieldOfViewWithTime>();
    zoom.camera = camera;
    zoom_object.set_active(true);
    EXPECT_FLOAT_EQ(camera.field_of_view, 60.0f);

    // 50 frames of 0.02 s are one second, so 60 - 20 = 40. The next 100 frames would lead to 0,
    // but the zoom stops at 20.
    for (int i = 0; i < 50; ++i) {
        world.tick(kStep);
    }
    // A tolerance for the rounding of 50 small steps; the end value further down is a fixed limit
    // and can be compared more closely.
    EXPECT_NEAR(camera.field_of_view, 40.0f, 1e-3f);
    for (int i = 0; i < 100; ++i) {
        world.tick(kStep);
    }
    EXPECT_FLOAT_EQ(camera.field_of_view, 20.0f);

    zoom_object.set_active(false); // enabling again restarts the zoom
    // The start angle is applied on enabling, before any tick, even below the limit. The next
    // frame then brings it up to 20.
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
    // The switcher is given the back camera only; the front one it has to get from the controller
    // in the same world. No tick is run, so the switch must work at once.
    switcher.backCamera = back;

    switcher.SwitchCamera();
    EXPECT_TRUE(front.active_self());
    EXPECT_FALSE(back.active_self());
    switcher.SwitchCamera();
    EXPECT_FALSE(front.active_self());
    EXPECT_TRUE(back.active_self());
    EXPECT_FALSE(switcher.IsFrontCamera);
}

// The bicycle's speed read-out widens the view: nothing when slow, all of the widening at
// full speed, smoothly in between and over time; a running zoom sets the base it adds to.
TEST(SpeedFieldOfViewTest, WidensWithTheBicyclesSpeedSmoothlyOverAZoom) {
    eng::World world;
    auto& camera = world.create("camera").add_component<eng::Camera>();
    auto& widen = world.create("widen").add_component<SpeedFieldOfView>();
    widen.camera = camera;
    // Holds one speed for a number of frames at 60 a second and returns the view angle after the
    // last one. The camera keeps its state between calls, so each ride goes on from the one
    // before.
    const auto ride = [&](float kmh, int frames) {
        pkg::BicycleController::bikeSpeed = kmh;
        for (int i = 0; i < frames; ++i) {
            world.tick(1.0f / 60.0f);
        }
        return camera.field_of_view;
    };
    EXPECT_FLOAT_EQ(ride(widen.fromSpeed - 1.0f, 120), widen.baseFieldOfView);
    const float first = ride(widen.fullSpeed + 20.0f, 1);
    EXPECT_GT(first, widen.baseFieldOfView);
    EXPECT_LT(first, widen.baseFieldOfView + 1.0f) << "eased, not a jump";
    EXPECT_NEAR(ride(widen.fullSpeed + 20.0f, 240), widen.baseFieldOfView + widen.widening, 0.01f);
    // Halfway between the two speeds gives half of the widening, so the curve is symmetric about
    // its middle.
    const float halfway = widen.wanted(0.5f * (widen.fromSpeed + widen.fullSpeed));
    EXPECT_NEAR(halfway, 0.5f * widen.widening, 1e-3f);
    EXPECT_NEAR(widen.wanted(-widen.fullSpeed), widen.widening, 1e-3f) << "rolling back counts";
    float last = 0.0f;
    // Sweeps past full speed in steps of 1 km/h: the widening may never fall and must grow by less
    // than one degree a step, so the view does not jerk.
    for (float kmh = 0.0f; kmh <= widen.fullSpeed + 10.0f; kmh += 1.0f) {
        EXPECT_GE(widen.wanted(kmh), last) << kmh;
        EXPECT_LT(widen.wanted(kmh) - last, 1.0f) << "no step at " << kmh << " km/h";
        last = widen.wanted(kmh);
    }

    auto& zoom_object = world.create("zoom");
    zoom_object.set_active(false);
    auto& zoom = zoom_object.add_component<FieldOfViewWithTime>();
    zoom.camera = camera;
    widen.zoom = zoom;
    zoom_object.set_active(true);
    // 150 frames are 2.5 s. The zoom needs 2 s from 60 down to 20, and the widening is already
    // complete from the rides above, so both have settled.
    EXPECT_NEAR(ride(widen.fullSpeed + 20.0f, 150), 20.0f + widen.widening, 0.01f)
        << "the zoom's narrow end, widened";
    // The speed is static; later tests in this program should find the bicycle standing.
    pkg::BicycleController::bikeSpeed = 0.0f;
}

} // namespace
