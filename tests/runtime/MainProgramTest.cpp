// The executable as a player or a script starts it: flags, exit codes, the one-line
// reasons.
#include "tests/runtime/GameBinary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using game_binary::Outcome;
using game_binary::run;

class MainProgram : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::path(RB_BINARY_DIR) / "main-program-test" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string data() const { return " --data-dir " + dir.string(); }
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
};

TEST_F(MainProgram, BadFlagsExit2WithTheReason) {
    std::ofstream(dir / "bad.tape") << "not a tape\n";
    const std::pair<std::string, const char*> cases[] = {
        {"--bogus", "--bogus"},
        {"--frames 0", "--frames"},
        {"--frames many", "--frames"},
        {"--level 0", "--level"},
        {"--levels -2", "--levels"},
        {"--seed x", "--seed"},
        {"--replay " + (dir / "missing.tape").string(), "--replay"},
        {"--record a.tape --replay " + (dir / "bad.tape").string(), "cannot be used together"},
        {"--headless --screenshot shot.png", "drop --headless"},
        {"--headless --replay " + (dir / "bad.tape").string(), "line 1: not an input recording"},
        {"--headless --levels 3", "--levels needs --autopilot"},
        {"--autopilot --replay " + (dir / "bad.tape").string(), "cannot be used together"},
    };
    for (const auto& [args, reason] : cases) {
        const Outcome o = run(args + data());
        EXPECT_EQ(o.code, 2) << args << "\n" << o.output;
        EXPECT_NE(o.output.find(reason), std::string::npos) << args << "\n" << o.output;
    }
}

TEST_F(MainProgram, HelpListsTheFlags) {
    const Outcome o = run("--help");
    EXPECT_EQ(o.code, 0);
    for (const char* flag :
         {"--headless", "--autopilot", "--level", "--levels", "--data-dir", "--events", "--seed",
          "--frames", "--screenshot", "--no-host", "--record", "--replay"}) {
        EXPECT_NE(o.output.find(flag), std::string::npos) << flag;
    }
}

TEST_F(MainProgram, HeadlessRunRecordsAndReplays) {
    const std::string tape = (dir / "run.tape").string();
    const Outcome recorded = run("--headless --frames 30 --seed 9 --record " + tape + data());
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    EXPECT_NE(recorded.output.find("ran 30 frames"), std::string::npos) << recorded.output;
    const Outcome replayed = run("--headless --replay " + tape + data());
    EXPECT_EQ(replayed.code, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("ran 30 frames (0.5 s of game)"), std::string::npos)
        << replayed.output;
}

TEST_F(MainProgram, WindowWithoutDisplayNamesHeadless) {
    const Outcome o = run(data(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.output.find("no display"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("--headless"), std::string::npos) << o.output;
}

} // namespace
