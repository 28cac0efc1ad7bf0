// The wet program: under a wet scene the surfaces that take rain darken and mirror the sky;
// the rest, and every surface of a dry scene, look as they always did.
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/runtime/GlFixture.h"

namespace {

constexpr int W = 320, H = 180;

class WetGroundTest : public rbtest::GlFixture {
protected:
    eng::MaterialRef takes_rain = eng::make_material("deck", {0.55f, 0.5f, 0.45f, 1.0f});
    eng::MaterialRef keeps_dry = eng::make_material("deck", {0.55f, 0.5f, 0.45f, 1.0f});

    // Two slabs side by side under a camera looking down on them; only one takes rain.
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        takes_rain->wet = 1.0f;
        Slab(-1.6f, takes_rain);
        Slab(1.6f, keeps_dry);
        eng::GameObject& eye = world.create("camera");
        eye.transform().set_position({0.0f, 4.0f, -4.0f});
        eye.transform().set_euler_angles({45.0f, 0.0f, 0.0f});
        eye.add_component<eng::Camera>().field_of_view = 60.0f;
        look().skybox = eng::make_material("sky_rain", {0.33f, 0.35f, 0.38f, 1.0f});
        look().skybox->horizon_color = {0.52f, 0.54f, 0.56f, 1.0f};
        look().shadows = false;
        world.tick(1.0f / 60);
    }
    void Slab(float x, const eng::MaterialRef& material) {
        eng::GameObject& o = world.create("slab");
        o.transform().set_position({x, 0.0f, 0.0f});
        auto& r = o.add_component<eng::MeshRenderer>();
        r.size = {3.0f, 0.2f, 8.0f};
        r.set_shared_material(material);
    }
    eng::RenderSettings& look() { return *world.system<eng::RenderSettings>(); }
    // The brightness of the two slabs where the camera looks, the one taking rain first.
    std::pair<int, int> Slabs() {
        const std::vector<std::uint8_t> px = renderer->capture(world, W, H);
        auto at = [&](int x) {
            const std::size_t i = (static_cast<std::size_t>(H / 2) * W + x) * 4;
            return px[i] + px[i + 1] + px[i + 2];
        };
        // The world is mirrored into GL's eye space, but x still runs to the right.
        return {at(W / 2 - 60), at(W / 2 + 60)};
    }
};

TEST_F(WetGroundTest, RainDarkensOnlyWhatTakesItAndADrySceneIsUnchanged) {
    const auto dry = Slabs();
    EXPECT_NEAR(dry.first, dry.second, 3) << "dry, the two slabs look alike";
    look().wetness = 1.0f;
    const auto wet = Slabs();
    EXPECT_LT(wet.first, dry.first - 30) << "soaked darker, looked down on";
    EXPECT_NEAR(wet.second, dry.second, 3) << "the slab that takes no rain";
    look().puddles = "a puddle everywhere"; // unknown: plain white, water all over
    const auto pool = Slabs();
    EXPECT_NE(pool.first, wet.first) << "a puddle is another surface";
    look().wetness = 0.0f;
    EXPECT_EQ(Slabs(), dry) << "dried again, the plain program";
}

} // namespace
