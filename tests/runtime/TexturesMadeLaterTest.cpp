// Textures whose pixels are made on another thread, and the mip levels made on the CPU:
// no frame draws a picture half made or left out, and every level is the average of the
// one above, the same on every driver.
#include "engine/gfx/MipChain.h"
#include "engine/gfx/Picture.h"
#include "tests/runtime/GlFixture.h"

#include <chrono>
#include <future>
#include <thread>

namespace {

std::vector<std::uint8_t> Solid(int pixels, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(pixels) * 4, 255);
    for (std::size_t i = 0; i < out.size(); i += 4) {
        out[i] = r;
        out[i + 1] = g;
        out[i + 2] = b;
    }
    return out;
}

TEST(MipChainTest, EachLevelAveragesTwoByTwoOfTheOneAboveDownToOnePixel) {
    // 4 x 2: two columns of pairs; the 2 x 1 level averages each 2 x 2, rounded.
    const std::vector<std::uint8_t> picture = {
        0, 0, 0, 0, 10, 0, 0, 0, 100, 0, 0, 0, 201, 0, 0, 0, //
        1, 0, 0, 0, 10, 0, 0, 0, 100, 0, 0, 0, 200, 0, 0, 0,
    };
    const std::vector<eng::MipLevel> levels = eng::mip_chain(4, 2, picture.data());
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].width, 2);
    EXPECT_EQ(levels[0].height, 1);
    EXPECT_EQ(levels[0].rgba, (std::vector<std::uint8_t>{5, 0, 0, 0, 150, 0, 0, 0}));
    EXPECT_EQ(levels[1].rgba, (std::vector<std::uint8_t>{78, 0, 0, 0}));
}

TEST(MipChainTest, OddAndThinSidesHalveAsTheDriverSizesThem) {
    struct Case {
        int width, height;
        std::vector<int> widths, heights;
    };
    for (const Case& c : {Case{384, 384, {192, 96, 48, 24, 12, 6, 3, 1}, {}}, //
                          Case{3, 3, {1}, {1}}, Case{1, 4, {1, 1}, {2, 1}}, Case{1, 1, {}, {}}}) {
        const std::vector<std::uint8_t> picture = Solid(c.width * c.height, 40, 80, 120);
        const std::vector<eng::MipLevel> levels = eng::mip_chain(c.width, c.height, picture.data());
        ASSERT_EQ(levels.size(), c.widths.size()) << c.width << " x " << c.height;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.widths[i]);
            EXPECT_EQ(levels[i].height, c.heights.empty() ? c.widths[i] : c.heights[i]);
            EXPECT_EQ(levels[i].rgba, Solid(levels[i].width * levels[i].height, 40, 80, 120))
                << "a solid picture stays solid at level " << i + 1;
        }
    }
}

class TexturesMadeLaterTest : public rbtest::GlFixture {
protected:
    eng::TextureLibrary& textures() { return renderer->textures(); }
    // A level of a texture as the driver holds it.
    static std::vector<std::uint8_t> Level(GLuint id, int level) {
        glBindTexture(GL_TEXTURE_2D, id);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(w * h * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
};

TEST_F(TexturesMadeLaterTest, TheFirstUseOfAnUnfinishedPictureWaitsForIt) {
    std::promise<eng::Picture> painting;
    textures().add_later("late", painting.get_future().share(), 0.2f);
    EXPECT_FLOAT_EQ(textures().frame("late"), 0.2f) << "the frame is known before the pixels";
    EXPECT_EQ(textures().take_finished(), 1u) << "not finished: left to be made";
    std::thread painter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        painting.set_value({2, 2, Solid(4, 200, 10, 10), false, {}});
    });
    const GLuint id = textures().get("late"); // waits for the painter
    painter.join();
    ASSERT_NE(id, textures().white());
    EXPECT_EQ(Level(id, 0), Solid(4, 200, 10, 10));
    EXPECT_EQ(Level(id, 1), Solid(1, 200, 10, 10)) << "its mip levels are there too";
    EXPECT_EQ(textures().take_finished(), 0u);
    EXPECT_EQ(textures().get("late"), id);
}

TEST_F(TexturesMadeLaterTest, FinishedPicturesAreTakenWithoutWaitingAndAFailedOneDrawsWhite) {
    std::promise<eng::Picture> done, pending;
    eng::Picture picture{4, 4, Solid(16, 0, 0, 250), false, {}};
    picture.smaller = eng::mip_chain(4, 4, picture.rgba.data()); // made with it, as a painter does
    done.set_value(picture);
    textures().add_later("done", done.get_future().share());
    textures().add_later("pending", pending.get_future().share());
    {
        std::promise<eng::Picture> failed; // dropped unkept, as by a pool that ended
        textures().add_later("failed", failed.get_future().share());
    }
    EXPECT_EQ(textures().take_finished(), 1u) << "only the pending one left";
    const GLuint id = textures().get("done");
    ASSERT_NE(id, textures().white());
    EXPECT_EQ(Level(id, 2), Solid(1, 0, 0, 250));
    EXPECT_EQ(textures().get("failed"), textures().white());
    // A picture given now replaces one still being made.
    textures().add("pending", 1, 1, Solid(1, 9, 9, 9), false);
    EXPECT_EQ(textures().take_finished(), 0u);
    EXPECT_EQ(Level(textures().get("pending"), 0), Solid(1, 9, 9, 9));
}

} // namespace
