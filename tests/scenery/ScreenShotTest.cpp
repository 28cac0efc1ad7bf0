/*
 * Presses developer keys in a small world and checks the game's time scale, the log and the PNG
 * files left on disk. Each test gets its own temporary folder from the fixture, then calls start()
 * to add the application, input and capture systems and the component that reads the keys. A fixed
 * clock and a two-pixel frame source make the file name and every pixel predictable. press()
 * carries the keys through the world's frames, after which the tests look at the folder and the
 * capture's counters.
 */
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "game/scenery/ScreenShotTaker.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// tm counts years from 1900 and months from 0, so a tm_mon of 2 is March.
std::tm march_3rd_2024_at_14_05_09() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 3;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

// A 2 x 1 screen: a red pixel and a half-transparent blue one.
eng::PixelImage tiny_screen() {
    return {2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
}

// A missing folder gives an empty list instead of an exception, so a test need not know whether
// the folder was ever created. Directory order is unspecified; comparing the whole list works here
// because at most one name is expected.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

struct ScreenShotTest : ::testing::Test {
    fs::path root;
    eng::World world;
    std::vector<std::string> log;
    // These stay null until start() has run, so a test calls it before press() or any use of them.
    eng::Input* input = nullptr;
    eng::ScreenCapture* capture = nullptr;
    ScreenShotTaker* taker = nullptr;

    ScreenShotTest() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test processes running side by side out of each
        // other's folders. Leftovers under the same name are removed before the folder is made.
        root = fs::temp_directory_path() /
               ("rb-scenery-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(root);
        fs::create_directories(root);
        world.log().set_sink(
            [this](std::string_view, std::string_view line) { log.emplace_back(line); });
    }
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    ~ScreenShotTest() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void start(const fs::path& data_folder) {
        eng::ApplicationDef def;
        def.data_dir_flag = data_folder.string();
        // Every variable reads as unset, so the machine's own environment cannot redirect the data
        // folder.
        def.environment = [](const std::string&) { return std::optional<std::string>{}; };
        world.add_system<eng::Application>(world.log(), std::move(def));
        input = &world.add_system<eng::Input>();
        capture = &world.add_system<eng::ScreenCapture>(world.log());
        capture->attach(std::make_unique<eng::PixelBufferSource>(tiny_screen()));
        taker = &world.create("developer keys").add_component<ScreenShotTaker>();
        taker->set_clock(march_3rd_2024_at_14_05_09);
    }
    // All the keys go down before a single tick, so they arrive in the same frame. The second tick
    // passes with them released, so a later press of the same key counts as a new one.
    void press(std::initializer_list<eng::Key> keys) {
        for (eng::Key key : keys) {
            input->press(key);
        }
        world.tick(1.0f / 60.0f);
        for (eng::Key key : keys) {
            input->release(key);
        }
        world.tick(1.0f / 60.0f);
    }
};

TEST_F(ScreenShotTest, NamesTheFileByLocalDateAndTimeInsideTheDataFolder) {
    start(root / "data");
    EXPECT_EQ(taker->ScreenShotName(), (root / "data" / "2024-03-03_14-05-09.png").string());
}

TEST_F(ScreenShotTest, PAndSInOneFrameOnlySlowTheGame) {
    start(root / "data");
    press({eng::Key::P, eng::Key::S});
    EXPECT_FLOAT_EQ(world.time().time_scale(), 0.0001f);
    EXPECT_EQ(capture->written_count(), 0);
    EXPECT_TRUE(names_in(root / "data").empty());

    // R wins over S just as P does: the speed returns to normal and still no picture is taken.
    press({eng::Key::R, eng::Key::S});
    EXPECT_FLOAT_EQ(world.time().time_scale(), 1.0f);
    EXPECT_EQ(capture->written_count(), 0);
}

TEST_F(ScreenShotTest, SWritesAPngFourTimesTheScreenSize) {
    start(root / "data");
    press({eng::Key::S});
    ASSERT_EQ(capture->written_count(), 1) << capture->last_error();
    // Only the finished file is left: no temporary beside it.
    EXPECT_EQ(names_in(root / "data"), std::vector<std::string>{"2024-03-03_14-05-09.png"});

    std::ifstream file(root / "data" / "2024-03-03_14-05-09.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(file)), {});
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so the pixel offsets below
    // can count four bytes each.
    unsigned char* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                                  &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
    const auto pixel = [&](int x, int y) {
        const unsigned char* p = pixels + (y * width + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // Each source pixel becomes a 4 x 4 block: columns 0 to 3 are red, 4 to 7 blue. These two
    // samples sit on either side of the seam, so any blending between neighbours would show.
    EXPECT_EQ(pixel(3, 3), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(4, 0), (std::vector<int>{0, 0, 255, 128}));
    stbi_image_free(pixels);
}

TEST_F(ScreenShotTest, AFolderThatCannotBeWrittenLeavesNoFileAndGoesOn) {
    // A plain file where the data folder should be: not even root can create inside it.
    std::ofstream(root / "blocker") << "not a folder";
    // The parent of this data folder is a plain file, so the folder can be neither created nor
    // found.
    start(root / "blocker" / "data");
    press({eng::Key::S});
    EXPECT_EQ(capture->written_count(), 0);
    EXPECT_FALSE(capture->last_error().empty());
    EXPECT_FALSE(fs::exists(root / "blocker" / "data" / "2024-03-03_14-05-09.png"));
    EXPECT_EQ(names_in(root), std::vector<std::string>{"blocker"});
    ASSERT_FALSE(log.empty()); // told to the log only
    EXPECT_NE(log.back().find("not written"), std::string::npos) << log.back();

    press({eng::Key::P}); // the game goes on
    EXPECT_FLOAT_EQ(world.time().time_scale(), 0.0001f);
}

// No source is attached to the capture here, unlike in start(). The tick after the request gives a
// postponed write its chance, so the zero count is not merely read too early.
TEST(ScreenCaptureTest, WithoutAFrameSourceNothingIsWritten) {
    eng::World world;
    world.log().set_sink([](std::string_view, std::string_view) {});
    auto& capture = world.add_system<eng::ScreenCapture>(world.log());
    const fs::path path =
        fs::temp_directory_path() / ("rb-scenery-" + std::to_string(::getpid()) + "-no-source.png");
    capture.capture_screenshot(path, 4);
    world.tick(1.0f / 60.0f);
    EXPECT_EQ(capture.written_count(), 0);
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
