// Rain on the roofs: the drops' splashes and the wet look of the ground.
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/scenery/QualityManager.h"
#include "game/scenery/RainSplashes.h"
#include "game/scenery/SkyLook.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct KeepQuality {
    Quality quality = QualityManager::quality;
    ~KeepQuality() { QualityManager::quality = quality; }
};

// A 10 m deck (top at 0) with a 2 m box on it (top at 1), a ball resting on the deck in
// front of the camera (a rider: it moves, so no drop lands on it), and open air past the
// deck's far edge, where most of the drops' reach lies.
struct Roof {
    eng::World world;
    eng::GameObject& rider = world.create("rider");
    RainSplashes* splashes = nullptr;

    Roof() {
        world.add_system<eng::PhysicsWorld>();
        Solid("deck", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
        Solid("box", {2.0f, 0.5f, 4.0f}, {2.0f, 1.0f, 2.0f});
        rider.transform().set_position({-1.0f, 0.5f, 3.0f});
        rider.add_component<eng::SphereCollider>();
        rider.add_component<eng::Rigidbody>();
        eng::GameObject& eye = world.create("camera");
        eye.transform().set_position({0.0f, 2.0f, -4.0f});
        auto& camera = eye.add_component<eng::Camera>();
        eng::GameObject& rain = world.create("splashes");
        rain.add_component<eng::MeshRenderer>();
        splashes = &rain.add_component<RainSplashes>();
        splashes->camera = camera;
    }
    void Solid(const char* name, glm::vec3 centre, glm::vec3 size) {
        eng::GameObject& o = world.create(name);
        o.transform().set_position(centre);
        o.add_component<eng::BoxCollider>().set_size(size);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.tick(0.02f);
        }
    }
};

bool Within(float v, float low, float high) {
    return v >= low - 1e-3f && v <= high + 1e-3f;
}

// Every splash lies on a top that can be seen from the sky: the deck's (not under the
// box), the box's; none in the air past the deck's edge, none on the moving rider.
TEST(RainSplashesTest, DropsLandOnlyOnTheTopsOfStillSolids) {
    const KeepQuality kept;
    QualityManager::quality = Quality::High;
    Roof roof;
    int on_deck = 0, on_box = 0;
    for (int frame = 0; frame < 150; ++frame) {
        roof.Frames(1);
        for (const RainSplashes::Splash& s : roof.splashes->splashes()) {
            if (s.age > 0.0f) {
                continue; // seen in the frame it landed
            }
            const bool box = Within(s.at.x, 1.0f, 3.0f) && Within(s.at.z, 3.0f, 5.0f);
            if (std::abs(s.at.y - 1.0f) < 1e-3f && box) {
                ++on_box;
            } else {
                ASSERT_NEAR(s.at.y, 0.0f, 1e-3f) << s.at.x << ", " << s.at.z;
                ASSERT_TRUE(Within(s.at.x, -5.0f, 5.0f) && Within(s.at.z, -5.0f, 5.0f))
                    << "off the deck at " << s.at.x << ", " << s.at.z;
                ASSERT_FALSE(box) << "under the box";
                ++on_deck;
            }
            EXPECT_GT(s.normal.y, 0.99f);
        }
    }
    EXPECT_GT(on_deck, 20);
    EXPECT_GT(on_box, 0);
    EXPECT_FALSE(roof.splashes->mesh()->triangles.empty());
    EXPECT_TRUE(roof.splashes->mesh()->is_consistent());
}

// The places come from the seed and the frames alone; and below Medium there are none.
TEST(RainSplashesTest, TheSameSeedSplashesAlikeAndLowQualitiesHaveNone) {
    const KeepQuality kept;
    QualityManager::quality = Quality::Medium;
    Roof first, second;
    first.Frames(40);
    second.Frames(40);
    ASSERT_FALSE(first.splashes->splashes().empty());
    ASSERT_EQ(first.splashes->splashes().size(), second.splashes->splashes().size());
    for (std::size_t i = 0; i < first.splashes->splashes().size(); ++i) {
        EXPECT_EQ(first.splashes->splashes()[i].at, second.splashes->splashes()[i].at) << i;
    }
    for (const Quality low : {Quality::Low, Quality::Poor, Quality::Lowest}) {
        QualityManager::quality = low;
        Roof roof;
        roof.Frames(40);
        EXPECT_TRUE(roof.splashes->splashes().empty()) << static_cast<int>(low);
        EXPECT_TRUE(roof.splashes->mesh()->triangles.empty()) << static_cast<int>(low);
    }
}

// The ground is wet under the rain's sky only, from Low up, with puddles from Medium; a
// dry sky after the rain dries it again.
TEST(WetLookTest, OnlyTheRainWetsTheGroundAndNotAtTheLowestQualities) {
    struct Case {
        const char* sky;
        Quality quality;
        bool wet, puddles;
    };
    const Case cases[] = {
        {"rain", Quality::Highest, true, true},    {"rain", Quality::Medium, true, true},
        {"rain", Quality::Low, true, false},       {"rain", Quality::Poor, false, false},
        {"rain", Quality::Lowest, false, false},   {"day", Quality::Highest, false, false},
        {"overcast", Quality::High, false, false}, {"night", Quality::High, false, false},
    };
    for (const Case& c : cases) {
        eng::RenderSettings look;
        SkyLook::Apply(look, "rain", Quality::Highest); // wet from the last sky
        SkyLook::Apply(look, c.sky, c.quality);
        EXPECT_EQ(look.wetness > 0.0f, c.wet) << c.sky << " at " << static_cast<int>(c.quality);
        EXPECT_EQ(!look.puddles.empty(), c.puddles)
            << c.sky << " at " << static_cast<int>(c.quality);
    }
}

} // namespace
