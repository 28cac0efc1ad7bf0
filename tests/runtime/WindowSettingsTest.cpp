/*
 * Checks how window settings are turned into text and back, and how they are kept in window.cfg
 * inside a given folder. The first tests use parse and format on strings alone; the
 * WindowSettingsFile tests go through load and save on a real folder, with a log sink that
 * collects the lines written. Common to both is that bad input costs only the value concerned and
 * is reported, while a file that cannot be used as a whole gives the defaults. The exact number of
 * reports is part of what is checked.
 */
#include "engine/platform/WindowSettings.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/stat.h>

namespace {

using eng::WindowSettings;

TEST(WindowSettings, WrittenFileReadsBackTheSame) {
    // Height, vsync and msaa are set away from their defaults of 720, true and 0, so a key lost on
    // the way would show in the comparison.
    WindowSettings s;
    s.width = 1920;
    s.height = 1080;
    s.fullscreen = true;
    s.vsync = false;
    s.msaa = 4;
    const WindowSettings::Parsed back = WindowSettings::parse(s.format());
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.settings, s);
}

TEST(WindowSettings, HandWrittenFileWithCommentsBlanksAndSpaces) {
    // Mixes line ends with and without a carriage return, a tab, no spaces around the equals sign,
    // a comment after a value and a last line with no line end.
    const auto p = WindowSettings::parse("# mine\r\n\n  width=800 # narrow\n\theight =  600\r\n"
                                         "fullscreen = true");
    EXPECT_TRUE(p.problems.empty());
    EXPECT_EQ(p.settings.width, 800);
    EXPECT_EQ(p.settings.height, 600);
    EXPECT_TRUE(p.settings.fullscreen);
}

// Each bad line is reported with its number and leaves its value at the default, while
// the good lines around it still count.
TEST(WindowSettings, BadLinesAreReportedAndSkipped) {
    // The complaint need only occur somewhere within the reported problem, so a row may give just
    // its beginning.
    struct Case {
        const char* line;
        const char* complaint;
    };
    const Case cases[] = {
        {"width = 319", "width must be a whole number from 320"}, // just below the minimum
        {"width = 16385", "width must be a whole number"},        // just above the maximum
        {"height = 239", "height must be a whole number from 240"},
        {"width = 12px", "width must be a whole number"}, // trailing junk
        {"width = -1280", "width must be a whole number"},
        {"width = 99999999999999999999", "width must be a whole number"}, // overflows int
        {"width =", "width must be a whole number"},
        {"fullscreen = yes", "fullscreen must be true or false"},
        {"vsync = 1", "vsync must be true or false"},
        {"msaa = 3", "msaa must be 0, 2, 4 or 8"},
        {"msaa = 1", "msaa must be 0, 2, 4 or 8"},
        {"msaa = 16", "msaa must be 0, 2, 4 or 8"},
        {"colour = blue", "unknown setting \"colour\" skipped"},
        {"just words", "expected key = value"},
    };
    for (const Case& c : cases) {
        const auto p =
            WindowSettings::parse(std::string("height = 700\n") + c.line + "\nfullscreen = true\n");
        // Must stop the test here on a wrong count, because the next lines index the first
        // problem.
        ASSERT_EQ(p.problems.size(), 1u) << c.line;
        EXPECT_NE(p.problems[0].find("line 2: "), std::string::npos) << p.problems[0];
        EXPECT_NE(p.problems[0].find(c.complaint), std::string::npos) << p.problems[0];
        EXPECT_TRUE(p.settings.fullscreen) << c.line;
        // For the width rows this shows that no part of a bad number is taken: "12px" does not
        // give 12.
        EXPECT_EQ(p.settings.width, WindowSettings{}.width) << c.line;
    }
}

TEST(WindowSettings, OversizedFileIsNotRead) {
    std::string text = "width = 800\n";
    // Goes 12 bytes over the limit, the length of the first line. The filler is a comment, so
    // without the limit width = 800 would count; getting plain defaults shows that the text was
    // refused as a whole.
    text.append(WindowSettings::max_file_bytes, '#');
    const auto p = WindowSettings::parse(text);
    ASSERT_EQ(p.problems.size(), 1u);
    EXPECT_EQ(p.settings, WindowSettings{});
}

class WindowSettingsFile : public ::testing::Test {
protected:
    // One folder for each test name, so these tests do not see each other's window.cfg.
    std::filesystem::path dir = std::filesystem::path(RB_BINARY_DIR) / "window-settings-test" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    eng::Log log;
    std::vector<std::string> lines;
    void SetUp() override {
        // Clears what an earlier run left behind, which would otherwise be loaded as the player's
        // file.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The line arrives as a view, so it is copied into a string to outlast the call.
        log.set_sink([this](std::string_view, std::string_view line) { lines.emplace_back(line); });
    }
};

TEST_F(WindowSettingsFile, SavedAndLoaded) {
    WindowSettings s;
    s.width = 1024;
    s.fullscreen = true;
    ASSERT_TRUE(s.save(dir.string(), log));
    EXPECT_EQ(WindowSettings::load(dir.string(), log), s);
    EXPECT_TRUE(lines.empty());
}

TEST_F(WindowSettingsFile, MissingFileGivesDefaultsQuietly) {
    EXPECT_EQ(WindowSettings::load(dir.string(), log), WindowSettings{});
    EXPECT_TRUE(lines.empty());
}

TEST_F(WindowSettingsFile, BadFileLogsEachProblemWithThePath) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // load reads it.
    std::ofstream(dir / "window.cfg") << "width = 2000\nheight = tall\nmsaa = 5\n";
    const WindowSettings s = WindowSettings::load(dir.string(), log);
    EXPECT_EQ(s.width, 2000);
    EXPECT_EQ(s.height, WindowSettings{}.height);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("window.cfg, line 2"), std::string::npos) << lines[0];
}

TEST_F(WindowSettingsFile, UnwritableFolderFailsWithAReason) {
    // Save does not create missing folders; it returns false and logs one line.
    EXPECT_FALSE(WindowSettings{}.save((dir / "no" / "such" / "folder").string(), log));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("window settings not saved"), std::string::npos);
}

// Anything but a regular file as window.cfg gives the defaults with one line, at once (a
// FIFO with no writer would block a plain open; a device would never end), and is never
// written over.
TEST_F(WindowSettingsFile, NonFilesInItsPlaceGiveDefaultsAndAreNotReplaced) {
    struct Case {
        // Names the case in failure messages through SCOPED_TRACE.
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"a folder", [](const auto& p) { std::filesystem::create_directories(p); }},
        {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"an oversized file",
         [](const auto& p) {
             { std::ofstream file(p); }
             std::filesystem::resize_file(p, 1ull << 30); // sparse: costs nothing to make
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the link to the device, not the device: remove_all does not follow symbolic
        // links.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / "window.cfg";
        c.make(file);
        // Looks at the entry itself and not at what it points to, so a link replaced by a regular
        // file would be noticed.
        const auto type = std::filesystem::symlink_status(file).type();
        lines.clear();
        EXPECT_EQ(WindowSettings::load(dir.string(), log), WindowSettings{});
        // Counted before save, which may log lines of its own.
        EXPECT_EQ(lines.size(), 1u);
        WindowSettings changed;
        // Differs from what was loaded, so save has a real change to write and must refuse it.
        changed.width = 1000;
        EXPECT_FALSE(changed.save(dir.string(), log));
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), type) << "replaced";
    }
}

// The player's file keeps what the game does not know: comments, blank lines, unknown
// keys and their order; only the values the window changed are rewritten, and a key the
// file lacked is added at the end.
TEST_F(WindowSettingsFile, SavingKeepsThePlayersTextAroundTheValues) {
    const std::string mine = "# my laptop\n\nwidth = 800   # half the screen\nshader = crt\n"
                             "fullscreen=false\n";
    std::ofstream(dir / "window.cfg") << mine;
    WindowSettings s = WindowSettings::load(dir.string(), log);
    // Only width and fullscreen change. Height, vsync and msaa are not in the file, so they are
    // expected at its end with the defaults that load filled in.
    s.width = 1024;
    s.fullscreen = true;
    ASSERT_TRUE(s.save(dir.string(), log));
    std::ifstream in(dir / "window.cfg");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Changed values keep the line's layout: 1024 is one character longer than 800 and takes one
    // of the three spaces, so the comment stays in its column, and true gets a space in front to
    // fill the room of false.
    EXPECT_EQ(text, "# my laptop\n\nwidth = 1024  # half the screen\nshader = crt\n"
                    "fullscreen= true\nheight = 720\nvsync = true\nmsaa = 0\n");
    // Drops the line that the first load logged for the unknown key, so that the count below is
    // for the second load only.
    lines.clear();
    EXPECT_EQ(WindowSettings::load(dir.string(), log), s);
    EXPECT_EQ(lines.size(), 1u) << "only the unknown key is mentioned";
}

} // namespace
