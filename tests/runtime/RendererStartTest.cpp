// A renderer that builds its 3D programs late (the windowed start): until a camera needs
// them a frame is the fog's colour behind the interface, and the first frame with a
// camera draws its scene.
#include "engine/gfx/Framebuffer.h"
#include "engine/render/Camera.h"
#include "tests/runtime/GlFixture.h"

namespace {

class RendererStartTest : public rbtest::GlFixture {};

TEST_F(RendererStartTest, WithoutACameraTheFrameIsTheFogsColourThenACameraDrawsItsScene) {
    eng::Renderer::Settings settings;
    settings.scene_later = true;
    std::string why;
    std::unique_ptr<eng::Renderer> late = eng::Renderer::create(world.log(), why, settings);
    ASSERT_TRUE(late) << why;
    world.tick(1.0f / 60);
    constexpr int w = 64, h = 36;
    auto centre = [&] {
        const std::vector<std::uint8_t> px = late->capture(world, w, h);
        const std::size_t i = (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
        return glm::ivec3(px[i], px[i + 1], px[i + 2]);
    };
    const glm::vec4 fog = world.system<eng::RenderSettings>()->fog_color;
    const glm::ivec3 cleared = centre();
    EXPECT_NEAR(cleared.r, fog.r * 255.0f, 2.0f);
    EXPECT_NEAR(cleared.b, fog.b * 255.0f, 2.0f);

    world.create("camera").add_component<eng::Camera>();
    world.tick(1.0f / 60);
    EXPECT_NE(centre(), cleared) << "the camera's sky, drawn by the programs built for it";
    EXPECT_TRUE(late->prepare_scene());
}

} // namespace
