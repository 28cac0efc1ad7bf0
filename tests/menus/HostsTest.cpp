/*
 * Plays the ad bridge against different Java hosts and checks what reaches the game. The fixture
 * tests hand a host to StartWorld or StartMenu, step frames or seconds, then read the host's
 * overlay and log or count the runs of a reward callback. StartWithDesktopHost must come before
 * the scene is loaded, since the world it starts is the one the scene goes into. The first and
 * last tests need no world: one scripts a host directly, the other builds one from command-line
 * arguments.
 */
#include "MenuFixture.h"

#include "app/HostOption.h"

#include "engine/app/DesktopHostDriver.h"
#include "engine/app/DesktopJavaHost.h"
#include "engine/app/JavaException.h"
#include "engine/app/NullJavaHost.h"

#include <CLI/CLI.hpp>

namespace menus_test {
namespace {

class HostsTest : public MenuFixture {
protected:
    // Any log already in def is replaced, so the host's lines land in host_lines. The reference is
    // taken before the move empties the pointer, and it is good only while the started world's
    // host lives.
    eng::DesktopJavaHost& StartWithDesktopHost(eng::DesktopHostDef def = {}) {
        def.log = [this](std::string_view line) { host_lines.emplace_back(line); };
        auto desktop = std::make_unique<eng::DesktopJavaHost>(def);
        eng::DesktopJavaHost& ref = *desktop;
        StartWorld(std::move(desktop));
        world->add_system<eng::DesktopHostDriver>();
        return ref;
    }
    std::vector<std::string> host_lines;
};

TEST_F(HostsTest, RecordingHostRecordsEveryCallAndCanRefuseOrFail) {
    eng::RecordingJavaHost recording;
    recording.reply("ADShowMobileType", "phone");
    recording.refuse("ADShowQuit");
    recording.fail("ADShowBanner", "boom");
    EXPECT_EQ(recording.call("ADShowMobileType", {}), "phone");
    EXPECT_THROW(recording.call("ADShowQuit", {}), eng::JavaException);
    EXPECT_THROW(recording.call("ADShowBanner", {"x"}), eng::JavaException);
    EXPECT_EQ(recording.call("Other", {"a", "b"}), "");
    // The refused and the failed call are listed too, in call order and with their arguments,
    // although both threw.
    EXPECT_EQ(recording.calls(),
              (std::vector<eng::RecordingJavaHost::Call>{{"ADShowMobileType", {}},
                                                         {"ADShowQuit", {}},
                                                         {"ADShowBanner", {"x"}},
                                                         {"Other", {"a", "b"}}}));
}

TEST_F(HostsTest, DesktopHostAnnouncesItselfOnceTheBridgeExists) {
    eng::DesktopJavaHost& desktop = StartWithDesktopHost();
    // A running world is not enough: without the menu scene there is no bridge, and three frames
    // pass without an announcement.
    Frames(3);
    EXPECT_FALSE(desktop.announced()) << "no bridge yet";
    world->scenes().load(UIScene::Name);
    Frames(3);
    EXPECT_TRUE(desktop.announced());
    EXPECT_TRUE(AdEmpty::AdTag);
}

TEST_F(HostsTest, DesktopVideoPlaysForItsSecondsInRealTimeThenReportsReward) {
    eng::DesktopJavaHost& desktop = StartWithDesktopHost();
    StartMenu();
    Frames(2);
    int runs = 0;
    AdEmpty::Instance->ShowRewardPanel("", [&runs] { ++runs; });
    ASSERT_TRUE(desktop.overlay().video_playing);
    world->time().set_time_scale(0.0f); // a dialog's yes stops game time: the video goes on
    // 2.9 seconds is short of the end and 2.9 + 0.2 = 3.1 is past it, so the default video length
    // has to lie between the two.
    Seconds(2.9f);
    EXPECT_TRUE(desktop.overlay().video_playing);
    EXPECT_GT(desktop.overlay().video_seconds_left, 0.0f);
    EXPECT_EQ(runs, 0);
    Seconds(0.2f);
    EXPECT_FALSE(desktop.overlay().video_playing);
    EXPECT_EQ(runs, 1);
    // The test left the scale at 0, so finishing the video has to set game time running again.
    EXPECT_EQ(world->time().time_scale(), 1.0f);
}

TEST_F(HostsTest, DesktopDebugSwitchReportsFailureAndNoticesComeAndGo) {
    eng::DesktopHostDef def;
    def.fail_rewards = true;
    eng::DesktopJavaHost& desktop = StartWithDesktopHost(def);
    StartMenu();
    Frames(2);
    int runs = 0;
    AdEmpty::Instance->ShowRewardPanel("", [&runs] { ++runs; });
    Seconds(3.5f);
    EXPECT_EQ(runs, 0);
    // A failed reward neither runs the callback nor drops it.
    EXPECT_TRUE(static_cast<bool>(AdEmpty::Instance->onReward));

    AdEmpty::Instance->ADShowBanner();
    EXPECT_EQ(desktop.overlay().notice, "Banner advertisement");
    Seconds(2.1f);
    EXPECT_TRUE(desktop.overlay().notice.empty());
    AdEmpty::Instance->YinSiZhengCe();
    EXPECT_TRUE(desktop.overlay().notice.empty()) << "other calls are only logged";
    EXPECT_EQ(host_lines.back(), "YinSiZhengCe()");
}

TEST_F(HostsTest, NullHostFailsEveryCallAndTheBridgeGrantsAtOnce) {
    StartMenu(std::make_unique<eng::NullJavaHost>());
    EXPECT_THROW(application->java_host().call("ADShowReward", {"Reward"}), eng::JavaException);
    int runs = 0;
    // No frame is stepped before the count is checked, so the callback has to run inside
    // ShowRewardPanel itself.
    AdEmpty::Instance->ShowRewardPanel("", [&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace menus_test

namespace menus_test {
namespace {

TEST(HostOptionTest, DesktopHostByDefaultAndNoneWithNoHost) {
    for (const bool no_host : {false, true}) {
        SCOPED_TRACE(no_host);
        CLI::App app;
        HostOptions options;
        AddHostOptions(app, options);
        std::vector<std::string> args{"game", "--host-video-seconds", "1.5"};
        if (no_host) {
            args.emplace_back("--no-host");
        }
        // These pointers reach into the strings of args, so they are collected only after the last
        // argument is added; growing args later could leave them dangling.
        std::vector<const char*> argv;
        for (const auto& arg : args) {
            argv.push_back(arg.c_str());
        }
        app.parse(static_cast<int>(argv.size()), argv.data());
        const std::unique_ptr<eng::JavaHost> made = MakeJavaHost(options);
        EXPECT_EQ(dynamic_cast<eng::DesktopJavaHost*>(made.get()) != nullptr, !no_host);
        EXPECT_EQ(dynamic_cast<eng::NullJavaHost*>(made.get()) != nullptr, no_host);
        // 1.5 is exact in binary, so plain equality holds, and the seconds are parsed even when no
        // desktop host is made.
        EXPECT_EQ(options.videoSeconds, 1.5f);
    }
}

} // namespace
} // namespace menus_test
