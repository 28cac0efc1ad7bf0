#include "app/LevelTool.h"
#include "tests/race/RaceFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

#include <sys/stat.h>

namespace race_test {
namespace {

using ::testing::HasSubstr;

class LevelsCheck : public RaceTest {
protected:
    // Runs "levels check DIR" as the executable would; returns its exit status.
    int Check(const std::string& folder) {
        CLI::App app;
        int exit_code = 0;
        const std::string data_dir;
        const std::string event_file;
        add_level_commands(app, exit_code, data_dir, event_file);
        std::vector<std::string> args{"levels", "check", folder};
        std::reverse(args.begin(), args.end()); // CLI11 takes them last first
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        app.parse(args);
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return exit_code;
    }
    std::string out;
    std::string err;
};

TEST_F(LevelsCheck, PassesTheShippedLevelsAndReportsEveryBadFileWithItsMessages) {
    EXPECT_EQ(Check(ShippedLevels()), 0);
    EXPECT_THAT(out, HasSubstr("every level file is good"));
    EXPECT_TRUE(err.empty()) << err;

    fs::create_directories(root / "levels");
    std::ofstream(root / "levels" / "a.toml") << "level = 1\n[start]\nposition = [0,0]\n";
    std::ofstream(root / "levels" / "b.toml") << "level = 2\nbogus = 1\n";
    EXPECT_EQ(Check((root / "levels").string()), 1);
    EXPECT_THAT(err, HasSubstr("a.toml:3:12: \"position\" in [start] must be three numbers"));
    EXPECT_THAT(err, HasSubstr("a.toml:1:1: missing [finish]"));
    // The game refuses b.toml too, so the check says so.
    EXPECT_THAT(err, HasSubstr("b.toml:2:1: unknown key \"bogus\""));
}

// A level-file name the game cannot read as a file was skipped in silence while the check
// said every file was good. Each is reported; the good levels beside them still load.
TEST_F(LevelsCheck, ReportsEveryLevelNameThatIsNotARegularFile) {
    const fs::path folder = root / "levels";
    fs::create_directories(folder / "folder.toml");
    const std::string good = "level = 1\n[start]\nposition = [0, 0, 0]\n[finish]\nposition = "
                             "[0, 1, 10]\n[[deck]]\nposition = [0, -0.5, 5]\nsize = [10, 1, 20]\n";
    std::ofstream(folder / "level_01.toml") << good;
    fs::create_symlink(folder / "gone.toml", folder / "dangling.toml");
    fs::create_symlink(folder / "loop_b.toml", folder / "loop_a.toml");
    fs::create_symlink(folder / "loop_a.toml", folder / "loop_b.toml");
    fs::create_symlink("/dev/null", folder / "device.toml");
    ASSERT_EQ(::mkfifo((folder / "pipe.toml").c_str(), 0600), 0);

    EXPECT_EQ(Check(folder.string()), 1);
    const struct {
        const char* name;
        const char* says;
    } table[] = {
        {"dangling.toml", "a link to nothing"},
        {"device.toml", "a device"},
        {"folder.toml", "a folder"},
        {"loop_a.toml", "cannot look at it"},
        {"loop_b.toml", "cannot look at it"},
        {"pipe.toml", "a pipe (FIFO)"},
    };
    for (const auto& row : table) {
        EXPECT_THAT(err, HasSubstr((folder / row.name).string() + ":1:1: " + row.says)) << row.name;
    }
    EXPECT_THAT(err, ::testing::Not(HasSubstr("level_01.toml")));
    EXPECT_NE(LevelLibrary::Load(folder.string()).Numbered(1), nullptr);
    // One put there after the folder was listed is refused on opening, never waited on or
    // read without end.
    for (const auto& [name, kind] :
         {std::pair{"pipe.toml", "a FIFO"}, {"device.toml", "a device"}}) {
        const LevelFile::Result read = LevelFile::Read((folder / name).string());
        ASSERT_EQ(read.problems.size(), 1u) << name;
        EXPECT_THAT(read.problems[0].ToString(), HasSubstr(std::string(": it is ") + kind)) << name;
    }
}

// An upper-case extension is a level file too: the player who saved LEVEL_02.TOML meant it.
TEST_F(LevelsCheck, ReadsALevelFileWhateverTheCaseOfItsExtension) {
    const fs::path folder = root / "levels";
    fs::create_directories(folder);
    std::ofstream(folder / "LEVEL_02.TOML")
        << "level = 2\n[start]\nposition = [0, 0, 0]\n[finish]\nposition = [0, 1, 10]\n"
           "[[deck]]\nposition = [0, -0.5, 5]\nsize = [10, 1, 20]\n";
    EXPECT_EQ(Check(folder.string()), 0) << err;
    EXPECT_NE(LevelLibrary::Load(folder.string()).Numbered(2), nullptr);
}

} // namespace
} // namespace race_test
