/*
 * Checks the application object as game code meets it: quitting only raises a flag, the data
 * folder is taken from the definition passed in, and a Java call throws when there is no host to
 * take it. The recording host stands in for a real one. Its replies and failures are scripted
 * first, and its list of calls is read afterwards.
 */
#include "engine/app/Application.h"
#include "engine/app/JavaException.h"
#include "engine/app/RecordingJavaHost.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

TEST(ApplicationTest, QuitIsARequestForTheFrameLoop) {
    eng::Log log;
    eng::Application app(log);
    EXPECT_FALSE(app.quit_requested());
    app.quit();
    EXPECT_TRUE(app.quit_requested());
}

TEST(ApplicationTest, DataPathComesFromTheFlagAndIsCreated) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("rb-app-" + std::to_string(::getpid())) / "data";
    eng::Log log;
    eng::ApplicationDef def;
    def.data_dir_flag = dir.string() + "/";
    // Answers "/elsewhere" for every variable, so the path check below passes only if the flag
    // wins over the environment.
    def.environment = [](const std::string&) { return std::optional<std::string>("/elsewhere"); };
    eng::Application app(log, std::move(def));
    EXPECT_EQ(app.persistent_data_path(), dir.string());
    EXPECT_TRUE(fs::is_directory(dir));
    // The flag ended in a slash, which must be gone by now, or the appended name would have two.
    EXPECT_EQ(app.persistent_data_path() + "/GameState.Gd", (dir / "GameState.Gd").string());
    fs::remove_all(dir.parent_path());
}

TEST(ApplicationTest, WithoutAHostEveryJavaCallThrows) {
    eng::Log log;
    eng::Application app(log);
    try {
        app.java_host().call("ADShowBanner", {});
        // FAIL() returns from the test instead of throwing, so the handler below can't swallow it.
        FAIL() << "a missing host must throw";
    } catch (const eng::JavaException& error) {
        EXPECT_NE(std::string(error.what()).find("no host attached"), std::string::npos);
    }
}

TEST(ApplicationTest, RecordingHostRecordsAndFollowsItsScript) {
    eng::RecordingJavaHost host;
    host.reply("ADShowMobileType", "tablet");
    host.fail("MoreExciting", "NoSuchMethodError");

    // A call with no script returns an empty string.
    EXPECT_EQ(host.call("ADShowReward", {"Reward"}), "");
    EXPECT_EQ(host.call("ADShowMobileType", {}), "tablet");
    EXPECT_THROW(host.call("MoreExciting", {}), eng::JavaException);

    using Call = eng::RecordingJavaHost::Call;
    // The call that threw is listed too, in its place.
    EXPECT_EQ(host.calls(),
              (std::vector<Call>{
                  {"ADShowReward", {"Reward"}}, {"ADShowMobileType", {}}, {"MoreExciting", {}}}));
    EXPECT_EQ(host.count("ADShowReward"), 1u);
}

} // namespace
