/*
 * Checks which addresses may leave the game and how they are handed on. A static check decides by
 * scheme and characters, the desktop opener turns an address into a program and its argument, and
 * the application passes requests to whichever opener it was given. The check applies both in the
 * application and in the desktop opener, so a refused address fails through either.
 */
#include "engine/app/Application.h"
#include "engine/app/DesktopUrlOpener.h"
#include "engine/app/RecordingUrlOpener.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(UrlOpenerTest, OnlyWebAndStoreAddressesAreAllowed) {
    struct Row {
        const char* address;
        bool allowed;
    };
    const Row rows[] = {
        {"https://example.com/game", true},
        {"http://example.com", true},
        {"market://details?id=com.example.game", true}, // the phone store's pages
        {"HTTPS://EXAMPLE.COM", true},                  // schemes ignore letter case
        {"https://", false},                            // nothing after the scheme
        {"file:///etc/passwd", false},
        {"javascript://alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"example.com", false},        // no scheme at all
        {"https:/example.com", false}, // one slash short
        {"--help https://x", false},   // a launcher would read this as an option
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(eng::UrlOpener::is_allowed(row.address), row.allowed) << row.address;
    }
}

TEST(UrlOpenerTest, DesktopOpenerPassesTheAddressAsOneArgument) {
    eng::DesktopUrlOpener opener;
    // Shell characters stay inside the one argument: no shell ever sees them.
    const std::string address = "https://example.com/?a=1&b=$(reboot);x`id`";
    // The command is a list of separate arguments, program first, so the address needs no quoting
    // and must come through unchanged.
    EXPECT_EQ(opener.command_for(address), (std::vector<std::string>{"xdg-open", address}));
}

TEST(UrlOpenerTest, DesktopOpenerReportsWhetherTheProgramStarted) {
    // The constructor takes the program to start in place of xdg-open. A name that doesn't exist
    // must make open() return false.
    eng::DesktopUrlOpener missing("rooftop-bmx-no-such-opener");
    EXPECT_FALSE(missing.open("https://example.com"));
    eng::DesktopUrlOpener stand_in("true"); // starts and exits at once
    EXPECT_TRUE(stand_in.open("https://example.com"));
    EXPECT_FALSE(stand_in.open("file:///etc/passwd")) << "the opener checks on its own too";
}

TEST(UrlOpenerTest, ApplicationOpensOnlyAllowedAddresses) {
    eng::Log log;
    std::vector<std::string> lines;
    log.set_sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    auto recorder = std::make_unique<eng::RecordingUrlOpener>();
    // Taken before the pointer is moved away: the recorder itself stays where it is, and the
    // application now owns it, so this reference holds as long as `app` does.
    eng::RecordingUrlOpener& opened = *recorder;
    eng::ApplicationDef def;
    def.url_opener = std::move(recorder);
    eng::Application app(log, std::move(def));

    EXPECT_TRUE(app.open_url("market://details?id=com.example.game"));
    EXPECT_FALSE(app.open_url("file:///home/player/.ssh/id_rsa"));
    // The refused address must not reach the opener, and it leaves exactly one log line that names
    // the schemes allowed.
    EXPECT_EQ(opened.opened, (std::vector<std::string>{"market://details?id=com.example.game"}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("only http://, https:// and market://"), std::string::npos);
}

TEST(UrlOpenerTest, HeadlessApplicationOpensNothing) {
    eng::Log log;
    log.set_sink([](std::string_view, std::string_view) {});
    // Built without a definition, the application has been given no opener, so even an allowed
    // address returns false.
    eng::Application app(log);
    EXPECT_FALSE(app.open_url("https://example.com"));
}

} // namespace
