#include "app/PreviewScene.h"
#include "engine/gfx/Framebuffer.h"
#include "engine/gfx/RendererFrameSource.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceScale.h"
#include "tests/runtime/GlFixture.h"

#include <set>

namespace {

struct Rgb {
    int r, g, b;
};

class RenderTest : public rbtest::GlFixture {
protected:
    static constexpr int W = 1280, H = 720;
    PreviewScene scene;
    std::vector<std::uint8_t> pixels;

    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        build_preview_scene(world, &scene);
        world.tick(1.0f / 60);
    }
    void shoot() { pixels = renderer->capture(world, W, H); }
    // At window pixel (x, y), origin bottom-left like the interface's rectangles.
    Rgb at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(H - 1 - y) * W + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

TEST_F(RenderTest, SceneAndInterfaceLandWhereTheyBelong) {
    shoot();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(W * H * 4));
    ASSERT_TRUE(eng::write_png(RB_BINARY_DIR "/runtime-preview.png", W, H, pixels));

    std::set<int> colours;
    for (std::size_t i = 0; i < pixels.size(); i += 4 * 7) {
        colours.insert(pixels[i] >> 3 << 10 | pixels[i + 1] >> 3 << 5 | pixels[i + 2] >> 3);
    }
    EXPECT_GT(colours.size(), 200u) << "a drawn scene, not a blank or flat frame";

    const Rgb sky = at(640, 560);
    EXPECT_GT(sky.b, sky.r) << "the gradient sky above the horizon";
    const Rgb go = at(1080, 40); // inside the go button, clear of its label
    EXPECT_GT(go.r, 180);
    EXPECT_LT(go.g, 80);
    const Rgb health = at(60, 688);   // the filled part of the health bar
    const Rgb missing = at(290, 688); // past its 60 % fill
    EXPECT_GT(health.g, 150);
    EXPECT_LT(missing.g, 60);
    EXPECT_GT(missing.r, missing.g);
    // The clock's text: white strokes on the dark bar, both inside its rectangle.
    int bright = 0, dark = 0;
    for (int x = 560; x < 720; ++x) {
        const Rgb p = at(x, 688);
        bright += p.r > 200 && p.g > 200 && p.b > 200;
        dark += p.r < 90 && p.g < 90;
    }
    EXPECT_GT(bright, 10);
    EXPECT_GT(dark, 10);
    const eng::FrameStats& stats = renderer->stats();
    EXPECT_GT(stats.instances, 20);
    EXPECT_LE(stats.draw_calls, 30);
    std::cout << "draw calls " << stats.draw_calls << ", objects " << stats.instances << ", culled "
              << stats.culled << ", particles " << stats.particles << "\n";
}

// A phone-like window: the bottom-right button stays in its corner, scaled with the height.
TEST_F(RenderTest, InterfaceFollowsAPhoneShapedWindow) {
    const int w = 2340 / 2, h = 1080 / 2;
    pixels = renderer->capture(world, w, h);
    ASSERT_FALSE(pixels.empty());
    const float s = static_cast<float>(h) / 720.0f;
    const int x = w - static_cast<int>(200 * s), y = static_cast<int>(40 * s);
    const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                           static_cast<std::size_t>(x)) *
                          4;
    EXPECT_GT(pixels[i], 180);
    EXPECT_LT(pixels[i + 1], 80);
}

TEST_F(RenderTest, CodeBuiltMeshUploadsOnlyWhenItChanged) {
    shoot();
    EXPECT_EQ(renderer->stats().mesh_uploads, 1) << "sent once, on the first frame that draws it";
    eng::MeshRenderer* marks = world.find("Skidmarks")->get_component<eng::MeshRenderer>();
    shoot();
    EXPECT_EQ(renderer->stats().mesh_uploads, 0);
    marks->mesh->colors[0].a = 0.1f;
    marks->mesh->mark_changed();
    shoot();
    EXPECT_EQ(renderer->stats().mesh_uploads, 1);
}

TEST_F(RenderTest, ManyObjectsOfOneShapeCostNoMoreDrawCalls) {
    shoot();
    const int before = renderer->stats().draw_calls;
    const auto crate = eng::make_material("crate", {0.6f, 0.4f, 0.2f, 1.0f});
    for (int i = 0; i < 400; ++i) {
        eng::GameObject& o = world.create("Crate");
        o.transform().set_position(
            {static_cast<float>(i % 20) - 10.0f, 0.5f, 8.0f + static_cast<float>(i / 20)});
        auto& r = o.add_component<eng::MeshRenderer>();
        r.set_shared_material(crate);
        r.material().color.g = static_cast<float>(i) / 400.0f; // each its own colour
    }
    world.tick(1.0f / 60);
    shoot();
    EXPECT_LE(renderer->stats().draw_calls, before + 1);
    EXPECT_GT(renderer->stats().instances, 400);
}

TEST_F(RenderTest, CullDistancePerLayerHidesFarObjects) {
    eng::GameObject* cam = scene.camera;
    auto* camera = cam->get_component<eng::Camera>();
    shoot();
    const int all = renderer->stats().instances;
    for (const auto& o : world.objects()) {
        if (o->name == "FarRoof" || o->name == "FarBuilding") {
            o->layer = 9;
        }
    }
    camera->layer_cull_distances[9] = 30.0f;
    shoot();
    EXPECT_LE(renderer->stats().instances, all - 12);
}

TEST_F(RenderTest, LoadingScreenDrawsItsBar) {
    eng::Framebuffer target(W, H);
    renderer->draw_loading(target.id(), W, H, 0.5f, "Loading the rooftops");
    pixels = eng::read_pixels(target.id(), W, H);
    const Rgb filled = at(640 - 200, 352);
    const Rgb empty = at(640 + 200, 352);
    EXPECT_GT(filled.b, 200);
    EXPECT_LT(empty.b, 120);
}

} // namespace

namespace {

// The developer screenshot key asks the capture service for a 4x shot: it is drawn
// offscreen at four times the size, not stretched.
TEST_F(RenderTest, ScreenCaptureGetsAnEnlargedFrame) {
    eng::RendererFrameSource source(*renderer, world, [] { return glm::ivec2(320, 180); });
    const std::optional<eng::PixelImage> shot = source.read_frame(4);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 1280);
    EXPECT_EQ(shot->height, 720);
    pixels = shot->rgba;
    const Rgb go = at(1080, 40); // the go button, where a 1280 x 720 frame has it
    EXPECT_GT(go.r, 180);
    EXPECT_LT(go.g, 80);
}

} // namespace

namespace {

// The desktop host's rewarded video covers the game with its countdown.
TEST_F(RenderTest, VideoOverlayCoversTheGame) {
    eng::Framebuffer target(W, H);
    renderer->draw(world, target.id(), W, H, 0.0f);
    renderer->draw_banner(target.id(), W, H, "Rewarded video: 3 s", true);
    pixels = eng::read_pixels(target.id(), W, H);
    const Rgb go = at(1080, 40);
    EXPECT_LT(go.r, 60) << "the go button is dimmed under the video";
    int white = 0;
    for (int x = 400; x < 880; ++x) {
        const Rgb p = at(x, 360);
        white += p.r > 200 && p.g > 200 && p.b > 200;
    }
    EXPECT_GT(white, 10) << "the countdown line across the middle";
}

// What the player must hear of (a save that failed) sits near the top, clear of the
// passing notices near the bottom.
TEST_F(RenderTest, PlayerNoticeBoxSitsNearTheTop) {
    eng::Framebuffer target(W, H);
    renderer->draw(world, target.id(), W, H, 0.0f);
    pixels = eng::read_pixels(target.id(), W, H);
    const Rgb low_before = at(W / 2 - 300, 70), high_before = at(W / 2 - 300, H - 70);
    renderer->draw_banner(target.id(), W, H, "Progress not saved: disk full", false, true);
    pixels = eng::read_pixels(target.id(), W, H);
    const Rgb high = at(W / 2 - 300, H - 70);
    EXPECT_LT(2 * (high.r + high.g + high.b), high_before.r + high_before.g + high_before.b)
        << "the dark box near the top";
    const Rgb low = at(W / 2 - 300, 70);
    EXPECT_EQ(low.r + low.g + low.b, low_before.r + low_before.g + low_before.b)
        << "nothing near the bottom";
}

// The notices grow with the player's interface size, as the interface they lie over does.
TEST_F(RenderTest, NoticesGrowWithTheInterfaceSize) {
    eng::Framebuffer target(W, H);
    const auto darkened = [&](int x) {
        renderer->draw(world, target.id(), W, H, 0.0f);
        pixels = eng::read_pixels(target.id(), W, H);
        const Rgb before = at(x, H - 70);
        renderer->draw_banner(target.id(), W, H, "Progress not saved: disk full", false, true);
        pixels = eng::read_pixels(target.id(), W, H);
        const Rgb after = at(x, H - 70);
        return 2 * (after.r + after.g + after.b) < before.r + before.g + before.b;
    };
    const int beyond = W / 2 - 410; // outside the box as made (360 either side), inside at 125 %
    EXPECT_FALSE(darkened(beyond));
    world.add_system<eng::InterfaceScale>().set_scale(1.25f);
    world.system<eng::InterfaceScale>()->set_least_area({1024.0f, 576.0f});
    EXPECT_TRUE(darkened(beyond));
}

} // namespace
