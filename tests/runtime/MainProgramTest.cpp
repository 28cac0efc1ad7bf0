// The executable as a player or a script starts it: flags, exit codes, the one-line
// reasons.
#include "engine/app/DataFolderLock.h"
#include "tests/runtime/GameBinary.h"
#include "tests/runtime/VirtualDisplay.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>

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
        {"--watch", "--watch needs --level-file"},
        {"--level-file " + (dir / "missing.toml").string(), "--level-file"},
        {"--level 2 --level-file " + (dir / "bad.tape").string(), "cannot be used with --level"},
        {"--record a.tape --level-file " + (dir / "bad.tape").string(), "with --record"},
        // Values that would run forever or mean nothing.
        {"--host-video-seconds nan", "must be a number of seconds from 0..3600"},
        {"--host-video-seconds 1e39", "must be a number of seconds"},
        {"--host-video-seconds inf", "must be a number of seconds"},
        {"--host-video-seconds -1", "must be a number of seconds"},
        {"--seed ''", "--seed: must be a whole number from 0 to 4294967295, not \"\""},
        {"--seed 4294967296", "--seed: must be a whole number"},
        {"--events ''", "--events: must not be empty"},
        {"--record ''", "--record: must not be empty"},
        {"--screenshot ''", "--screenshot: must not be empty"},
        {"--replay ''", "--replay: must not be empty"},
        // A short bound, not the 300 digits of the largest double.
        {"race --level 0", "--level: must be a whole number from 1 to 1000, not \"0\""},
        {"race --frames 0", "--frames: must be a whole number from 1 to 2147483647"},
    };
    for (const auto& [args, reason] : cases) {
        const Outcome o = run(args + data(), "timeout 30");
        EXPECT_EQ(o.code, 2) << args << "\n" << o.output;
        EXPECT_NE(o.output.find(reason), std::string::npos) << args << "\n" << o.output;
        EXPECT_LT(o.output.size(), 400u) << args << "\n" << o.output;
    }
    // The data folder's flag is tried on its own: data() would name one after it.
    const Outcome empty = run("--headless --frames 1 --data-dir ''");
    EXPECT_EQ(empty.code, 2) << empty.output;
    EXPECT_NE(empty.output.find("--data-dir: must not be empty"), std::string::npos)
        << empty.output;
}

// What the game reads or writes on the player's word is looked at before the run: a path
// that is not a regular file is refused at once, never opened in a way that blocks (a
// FIFO) and never replaced (a device, a link, a folder). `timeout` turns a hang into a
// failure.
TEST_F(MainProgram, PathsThatAreNotFilesAreRefusedBeforeTheRun) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::ofstream(dir / "target.tape") << "keep me\n";
    std::filesystem::create_symlink(dir / "target.tape", dir / "link.tape");
    const std::string folder = dir.string();
    // A device of the test's own (the null device's numbers), never the system's: a game
    // that renamed over a device named here must not take /dev/null with it. Without root
    // a link to the null device stands in (a rename replaces the link, not the device).
    const std::string device = (dir / "null-device").string();
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        std::filesystem::create_symlink("/dev/null", device);
    }
    const char* device_is =
        std::filesystem::is_symlink(device) ? "is a symbolic link" : "is a device";
    const std::pair<std::string, const char*> cases[] = {
        {"--headless --replay " + fifo, "is a FIFO, not a file"},
        {"--headless --replay /dev/zero", "is a device, not a file"},
        {"--headless --replay " + folder, "is a folder, not a file"},
        {"--headless --events " + fifo, "is a FIFO, not a file the game may replace"},
        {"--headless --events " + device, "is a device"}, // through the link too
        {"--headless --record " + device, device_is},
        {"--headless --record " + fifo, "is a FIFO"},
        {"--headless --record " + (dir / "link.tape").string(), "is a symbolic link"},
        {"--headless --record " + folder, "is a folder"},
        {"--headless --record " + (dir / "no" / "run.tape").string(), "does not exist"},
        {"--screenshot " + fifo, "is a FIFO"},
        {"--screenshot " + device, device_is},
    };
    for (const auto& [args, reason] : cases) {
        const Outcome o = run(args + " --frames 5" + data(), "timeout 30");
        EXPECT_EQ(o.code, 2) << args << "\n" << o.output;
        EXPECT_NE(o.output.find(reason), std::string::npos) << args << "\n" << o.output;
    }
    std::ifstream kept(dir / "target.tape");
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "keep me") << "the link's target was written over";
}

// `race` rides one level headless: with no such level (missing, or its file refused)
// there is nothing to ride, which is a failure.
TEST_F(MainProgram, RaceWithoutItsLevelExits1) {
    std::filesystem::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "level01.toml") << "number = 1\n[start\n";
    std::filesystem::create_directories(dir / "empty");
    const std::pair<std::string, const char*> cases[] = {
        {"race --level 99 --frames 5", "there is no level 99"},
        {"race --level 1 --frames 5 --levels " + (dir / "levels").string(), "there is no level 1"},
        {"race --free --frames 5 --levels " + (dir / "empty").string(), "there is no free ride"},
    };
    for (const auto& [args, reason] : cases) {
        const Outcome o = run(data() + " " + args);
        EXPECT_EQ(o.code, 1) << args << "\n" << o.output;
        EXPECT_NE(o.output.find(reason), std::string::npos) << args << "\n" << o.output;
    }
    EXPECT_EQ(run(data() + " race --level 1 --frames 5").code, 0);
}

// --level-file rides a file from anywhere; one that does not read says where and exits 1
// before anything starts, and the ride leaves the save's progress as it was.
TEST_F(MainProgram, LevelFileRidesOrSaysWhereItIsWrong) {
    std::ofstream(dir / "bad.toml") << "level = 1\nname = \"x\"\n[start\n";
    const Outcome bad =
        run(data() + " --headless --frames 5 --level-file " + (dir / "bad.toml").string());
    EXPECT_EQ(bad.code, 1) << bad.output;
    EXPECT_NE(bad.output.find("bad.toml:3:"), std::string::npos) << bad.output;
    const std::string level = std::string(RB_SOURCE_DIR) + "/data/levels/level_02.toml";
    const Outcome good = run(data() + " --headless --frames 120 --watch --level-file " + level);
    EXPECT_EQ(good.code, 0) << good.output;
    EXPECT_NE(good.output.find("levels 1-1 open"), std::string::npos) << good.output;
}

// One game at a time on a data folder: a second one says which folder is taken and stops
// before it reads or writes anything; the save tools, which only read, need no lock.
TEST_F(MainProgram, ASecondGameOnTheDataFolderIsRefused) {
    ASSERT_EQ(run("--headless --frames 2" + data()).code, 0);
    {
        const eng::DataFolderLock first(dir.string());
        ASSERT_EQ(first.state(), eng::DataFolderLock::State::Held) << first.error();
        for (const char* args : {"--headless --frames 2", "race --level 1 --frames 2"}) {
            const Outcome second = run(data() + " " + args);
            EXPECT_EQ(second.code, 1) << args << "\n" << second.output;
            EXPECT_NE(second.output.find("the data folder \"" + dir.string() +
                                         "\" is in use by another Rooftop BMX game"),
                      std::string::npos)
                << args << "\n"
                << second.output;
        }
        EXPECT_EQ(run("save dump " + (dir / "GameState.Gd").string()).code, 0);
    }
    EXPECT_EQ(run("--headless --frames 2" + data()).code, 0) << "the lock goes with its game";
}

// A data folder that exists but cannot keep a file is said at start, and every save that
// fails after it is said too, on standard error though the ad bridge turns the log off;
// the game plays on. Tried as "nobody" for the read-only folder (root writes anywhere),
// and on a small full file system.
TEST_F(MainProgram, AFolderThatCannotKeepProgressIsSaid) {
    const std::filesystem::path read_only = dir / "read-only";
    std::filesystem::create_directories(read_only);
    std::filesystem::permissions(
        read_only, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                       std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                       std::filesystem::perms::others_exec);
    const support::UnprivilegedRun as_nobody = support::RunUnprivileged([&] {
        const Outcome o = run("--headless --frames 5 --data-dir " + read_only.string());
        return std::to_string(o.code) + "\n" + o.output;
    });
    if (as_nobody.ran) {
        EXPECT_EQ(as_nobody.output.rfind("0\n", 0), 0u) << as_nobody.output;
        EXPECT_NE(as_nobody.output.find(
                      "rooftop-bmx: Progress will not be kept: no permission to write there"),
                  std::string::npos)
            << as_nobody.output;
    }
    support::SmallFullDisk disk(dir / "disk");
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why_not();
    }
    const Outcome full = run("--headless --frames 5 --data-dir " + disk.path().string());
    EXPECT_EQ(full.code, 0) << full.output;
    EXPECT_NE(full.output.find("rooftop-bmx: Progress not saved: disk full"), std::string::npos)
        << full.output;
    EXPECT_NE(full.output.find(": 500 gold, 1000 cash, levels 1-1 open"), std::string::npos)
        << "a failed first save is no damaged save: no repair bonus\n"
        << full.output;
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

// With a window: window.cfg is the player's file, left as it is when the window did not
// change; a screenshot on a full disk is no empty picture under its name but exit 1 with
// the reason.
TEST_F(MainProgram, WindowedRunKeepsWindowCfgAndSavesTheScreenshotSafely) {
    std::string why;
    if (!rbtest::ensure_virtual_display(why)) {
        GTEST_SKIP() << "no virtual display: " << why;
    }
    // The display driver keeps a few allocations to the end, which the sanitizer build
    // would count as the game's leaks; the in-process window tests cover ours.
    const std::string env = "ASAN_OPTIONS=detect_leaks=0 timeout 120";
    const std::string mine = "# mine\nwidth = 800\nheight = 600\nshader = crt\n";
    std::ofstream(dir / "window.cfg") << mine;
    const Outcome plain = run("--frames 3 --no-host" + data(), env);
    ASSERT_EQ(plain.code, 0) << plain.output;
    std::ifstream in(dir / "window.cfg");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              mine);

    support::SmallFullDisk disk(dir / "disk");
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why_not();
    }
    const std::string shot = (disk.path() / "shot.png").string();
    const Outcome full = run("--frames 3 --no-host --screenshot " + shot + data(), env);
    EXPECT_EQ(full.code, 1) << full.output;
    EXPECT_NE(full.output.find("the screenshot was not saved: cannot write"), std::string::npos)
        << full.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST_F(MainProgram, WindowWithoutDisplayNamesHeadless) {
    const Outcome o = run(data(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.output.find("no display"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("--headless"), std::string::npos) << o.output;
}

} // namespace
