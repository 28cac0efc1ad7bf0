#include "app/LevelMap.h"
#include "tests/race/RaceFixture.h"

#include <gmock/gmock.h>

#include <fstream>

namespace race_test {
namespace {

using ::testing::HasSubstr;

// A deck with a box on it, two checkpoints and a finish, all far enough apart to tell.
const char* const Fixture = R"(level = 1
[mission]
time = 100
[start]
position = [0, 0, -8]
[[deck]]
size = [20, 1, 30]
position = [0, -0.5, 0]
[[box]]
size = [2, 1, 2]
position = [-6, 0.5, 0]
[[checkpoint]]
id = "b"
position = [5, 1, 8]
next = "a"
[[checkpoint]]
id = "a"
position = [5, 1, -4]
next = "finish"
[finish]
position = [-5, 1, 10]
)";

class LevelMapTest : public RaceTest {
protected:
    std::array<std::uint8_t, 3> Pixel(const eng::PixelImage& image, glm::vec2 at) {
        const std::size_t i =
            (static_cast<std::size_t>(at.y) * image.width + static_cast<std::size_t>(at.x)) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }
    // Where a level point lands: the picture spans the level plus a margin on each side.
    glm::vec2 Where(const eng::PixelImage& image, float x, float z) {
        const float min_x = -10.0f - 12.0f;
        const float max_z = 15.0f + 12.0f;
        const float scale = static_cast<float>(image.height) / (30.0f + 24.0f);
        return {(x - min_x) * scale, (max_z - z) * scale};
    }
};

TEST_F(LevelMapTest, TheMapShowsDecksBoxesTheStartAndTheCheckpointsInChainOrder) {
    const LevelFile::Result read = LevelFile::Parse(Fixture, "fixture.toml");
    ASSERT_TRUE(read.ok()) << read.problems.front().ToString();
    const eng::PixelImage image = LevelMap::Draw(*read.level, 540);
    ASSERT_TRUE(image.is_valid());
    EXPECT_EQ(image.height, 540); // the longer side: 30 m of deck and the margins
    const auto ground = Pixel(image, {1, 1});
    const auto deck = Pixel(image, Where(image, 8.0f, 0.0f));
    EXPECT_NE(deck, ground);
    EXPECT_NE(Pixel(image, Where(image, -6.0f, 0.0f)), deck) << "the box stands out";
    const auto start = Pixel(image, Where(image, 0.0f, -8.0f));
    EXPECT_GT(start[2], start[0]) << "the start is blue";
    // Each checkpoint is a green ring with its number in the chain: "b" comes first.
    for (const glm::vec3 ring : {glm::vec3(5, 1, 8), glm::vec3(5, 1, -4)}) {
        const auto edge = Pixel(image, Where(image, ring.x + 3.0f, ring.z) - glm::vec2(1.5f, 0));
        EXPECT_GT(edge[1], edge[0] + 100) << ring.z;
    }
    // The first ring's "1" is a middle column of green.
    EXPECT_GT(Pixel(image, Where(image, 5.0f, 8.0f))[1], 150);
}

TEST_F(LevelMapTest, TheCommandWritesAPngAndRefusesABadFileOrAPathThatIsNotAFile) {
    const fs::path level = root / "level.toml";
    std::ofstream(level) << Fixture;
    const fs::path out = root / "map.png";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(LevelMap::Run(level.string(), out.string()), 0);
    ::testing::internal::GetCapturedStdout();
    std::ifstream png(out, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    std::ofstream(root / "bad.toml") << "level = 1\nbogus = 1\n";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LevelMap::Run((root / "bad.toml").string(), (root / "bad.png").string()), 1);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("bad.toml:2:1:"));
    EXPECT_FALSE(fs::exists(root / "bad.png"));

    fs::create_directories(root / "folder.png");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LevelMap::Run(level.string(), (root / "folder.png").string()), 2);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("not a regular file"));
    EXPECT_TRUE(fs::is_directory(root / "folder.png"));
}

} // namespace
} // namespace race_test
