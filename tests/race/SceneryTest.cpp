// What the race scene places around the levels: weather, tyre marks, the quality level, the
// camera switch, layer culling and the screen effects.
#include "tests/race/RaceFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/marks/SAICSkidmarks.h"
#include "game/scenery/QualityManager.h"
#include "game/scenery/WeatherEffcetManager.h"

namespace race_test {
namespace {

class RaceScenery : public RaceTest {
protected:
    // Both shortcuts dereference what they find without a check, so the race scene must be open
    // before either is used: the world needs its render settings, and an object named MainCamera
    // must carry a camera.
    eng::RenderSettings& Look() { return *world->system<eng::RenderSettings>(); }
    eng::Camera& MainCamera() { return *Find("MainCamera").get_component<eng::Camera>(); }
};

TEST_F(RaceScenery, EachStartRollsClearOrRainAndTheRainHangsOverTheCameraAndWetsTheRoofs) {
    StartStore();
    // Loaded once and shared by every start below, so the seed is the only thing that differs from
    // one start to the next.
    auto shipped = std::make_shared<LevelLibrary>(LevelLibrary::Load(ShippedLevels()));
    int rainy = 0;
    constexpr int Starts = 24;
    for (std::uint32_t seed = 1; seed <= Starts; ++seed) {
        // Reseeded before the scene opens, so the weather roll draws from a known sequence and a
        // failing seed can be run again alone.
        world->system<eng::Random>()->reseed(seed);
        OpenRace(shipped, 1);
        Frames(1);
        const bool rain = Active("Rain");
        // Two bools that must differ: exactly one of the two weathers is on, neither both nor
        // none.
        EXPECT_NE(rain, Active("ClearDay")) << "seed " << seed;
        // Its drops splash and its roofs are wet; a clear start has neither.
        EXPECT_EQ(Active("RainSplashes"), rain) << "seed " << seed;
        EXPECT_EQ(Look().wetness > 0.0f, rain) << "seed " << seed;
        if (!rain) {
            EXPECT_NE(Look().skybox->name, "sky_rain");
            continue;
        }
        ++rainy;
        EXPECT_EQ(Look().skybox->name, "sky_rain");
        EXPECT_LT(Look().ambient_light.r, 0.32f);
        // Measured from the camera, not from the level's origin, because the rain has to hang over
        // whatever the camera is looking at.
        const glm::vec3 over =
            Find("Rain").transform().position() - MainCamera().transform().position();
        EXPECT_NEAR(over.y, 25.0f, 0.01f);
        // Only the length of the flat offset is checked, so the camera's heading does not matter:
        // (0, 25, 7) and (7, 25, 0) both pass.
        EXPECT_NEAR(glm::length(glm::vec2(over.x, over.z)), 7.0f, 0.01f);
    }
    // One start in four is rainy; 24 seeded starts land near 6.
    EXPECT_GE(rainy, 2);
    // The lower bound also proves that the rain-only checks above ran at all. The upper one keeps
    // rain to at most half the starts.
    EXPECT_LE(rainy, 12);
}

TEST_F(RaceScenery, ALevelThatAsksForDryWeatherNeverRains) {
    StartStore();
    OpenLevel("level = 1\nrain = false\n[start]\nposition = [0,0,0]\n[[deck]]\nsize = [40,1,40]\n"
              "position = [0,-0.5,0]\n[finish]\nposition = [0,1,15]\n");
    // The same seeds that must give at least two rainy starts on the first shipped level, so a dry
    // result here comes from the level's own setting and not from a lucky roll.
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        world->system<eng::Random>()->reseed(seed);
        world->scenes().load(RaceSceneBuilder::SceneName);
        Frames(2);
        EXPECT_FALSE(Active("Rain")) << "seed " << seed;
    }
}

TEST_F(RaceScenery, OneMarkMeshAndQualityLevelAndTheCamerasCullSmallFarThings) {
    StartStore();
    OpenShipped(1);
    EXPECT_EQ(world->find_components<SAICSkidmarks>().size(), 1u);
    EXPECT_EQ(world->find_components<QualityManager>().size(), 1u);
    EXPECT_EQ(world->find_components<WeatherEffcetManager>().size(), 1u);
    const eng::Camera& camera = MainCamera();
    EXPECT_EQ(camera.cull_distance(14), 120.0f);
    EXPECT_EQ(camera.cull_distance(16), 80.0f);
    EXPECT_EQ(camera.cull_distance(21), 60.0f);
    // Layer 15 has no distance of its own, so it is drawn as far as the camera sees.
    EXPECT_EQ(camera.cull_distance(15), camera.far_clip);
    // Level 1's roof furniture is small; its parapets run the roof's length.
    int small = 0;
    for (const auto& object : world->objects()) {
        // Every active Box must have a mesh renderer, since the next line dereferences it
        // unchecked.
        if (object->name == "Box" && object->active_in_hierarchy()) {
            const glm::vec3 size = object->get_component<eng::MeshRenderer>()->size;
            // The longest side decides. A box of 1 by 2 by 3 m counts as furniture and goes on
            // layer 14, culled at 120 m; a thin wall 20 m long stays on layer 0.
            const bool furniture = std::max({size.x, size.y, size.z}) <= 3.0f;
            EXPECT_EQ(object->layer, furniture ? 14 : 0);
            small += furniture ? 1 : 0;
        }
    }
    // An exact count, so the loop cannot pass merely because it met no small boxes.
    EXPECT_EQ(small, 2);
}

TEST_F(RaceScenery, TheCameraButtonSwapsTheChaseViewForTheRidersViewAndBack) {
    StartStore();
    OpenShipped(1);
    Click("Start", "MissionInfo");
    GameSeconds(1.0f);
    ASSERT_TRUE(Active("MainCamera"));
    ASSERT_FALSE(Active("FrontCamera"));
    Click("CameraButton");
    Frames(1);
    EXPECT_FALSE(Active("MainCamera"));
    EXPECT_TRUE(Active("MainCameraRig")); // still following, and the rain with it
    ASSERT_TRUE(Active("FrontCamera"));
    // The eye's place relative to the bicycle, which has been free to move since the start, so a
    // fixed world position would not do.
    const glm::vec3 eye = Find("FrontCamera").transform().position() - Bicycle().position();
    EXPECT_NEAR(eye.y, 1.25f, 0.05f);
    // A dot product of 0.95 is about 18 degrees, which leaves room for the view to tilt a little
    // from the bicycle's heading.
    EXPECT_GT(glm::dot(Find("FrontCamera").transform().forward(), Bicycle().forward()), 0.95f);
    // The second camera needs the layer distances as well, or swapping views would bring small far
    // things back.
    EXPECT_EQ(Find("FrontCamera").get_component<eng::Camera>()->cull_distance(21), 60.0f);
    Click("CameraButton");
    Frames(1);
    EXPECT_TRUE(Active("MainCamera"));
    EXPECT_FALSE(Active("FrontCamera"));
}

TEST_F(RaceScenery, TheMissionPanelGrowsIntoViewAndItsStartLabelBlinks) {
    StartStore();
    OpenShipped(1);
    eng::Transform& panel = Find("MissionInfo").transform();
    // Read right after the scene opens, while the panel is still growing. The depth scale stays at
    // 1 throughout.
    EXPECT_LT(panel.local_scale().x, 0.5f);
    EXPECT_EQ(panel.local_scale().z, 1.0f);
    const eng::Text* label = nullptr;
    for (const auto& object : world->objects()) {
        const eng::Transform* parent = object->transform().parent();
        // Other buttons may have a child called Label too, so the parent's name picks the right
        // one. Root objects have no parent, hence the null check.
        if (object->name == "Label" && parent && parent->game_object().name == "Start") {
            label = object->get_component<eng::Text>();
        }
    }
    ASSERT_NE(label, nullptr);
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i) {
        // Sampled before the time moves on, so the first value is the label's opening state and
        // each 0.3 s after it must flip it.
        shown.push_back(label->enabled());
        GameSeconds(0.3f);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false}));
    // By now 6 x 0.3 = 1.8 s have passed, enough for the growth to have ended at exactly full
    // size.
    EXPECT_EQ(panel.local_scale(), glm::vec3(1.0f));
}

} // namespace
} // namespace race_test
