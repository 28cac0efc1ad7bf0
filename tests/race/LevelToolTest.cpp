#include "app/LevelTool.h"
#include "tests/race/RaceFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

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

TEST_F(LevelsCheck, PassesTheShippedLevelsAndStopsAtTheFirstBadFileWithItsMessages) {
    EXPECT_EQ(Check(ShippedLevels()), 0);
    EXPECT_THAT(out, HasSubstr("every level file is good"));
    EXPECT_TRUE(err.empty()) << err;

    fs::create_directories(root / "levels");
    std::ofstream(root / "levels" / "a.toml") << "level = 1\n[start]\nposition = [0,0]\n";
    std::ofstream(root / "levels" / "b.toml") << "level = 2\nbogus = 1\n";
    EXPECT_EQ(Check((root / "levels").string()), 1);
    EXPECT_THAT(err, HasSubstr("a.toml:3:12: \"position\" in [start] must be three numbers"));
    EXPECT_THAT(err, HasSubstr("a.toml:1:1: missing [finish]"));
    EXPECT_THAT(err, ::testing::Not(HasSubstr("b.toml"))); // the check stopped at a.toml
}

} // namespace
} // namespace race_test
