/*
 * Answers the game's host calls on the desktop by logging them and turning advertisement requests
 * into timed overlay state. call() only starts a video or notice and returns an empty string;
 * advance() counts the timers down and posts the outcome to the HostMessageQueue, so a reward
 * arrives as a message and not as a return value. The two share overlay_ and the count of video
 * requests still to be answered.
 */
#include "engine/app/DesktopJavaHost.h"

#include "engine/app/Application.h"
#include "engine/app/HostMessageQueue.h"
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <utility>

namespace eng {

namespace {

struct NoticeFor {
    std::string_view method;
    std::string_view notice;
};

// Advertisements the phone shows over the game; the desktop shows a notice instead.
constexpr std::array<NoticeFor, 6> notices{{
    {"ADShowBanner", "Banner advertisement"},
    {"ADShowChaPing", "Interstitial advertisement"},
    {"ADShowNative", "Native advertisement"},
    {"ADShowNative_IntervalTime", "Native advertisement (timed)"},
    {"ADShowNative_IntervalNumber", "Native advertisement (counted)"},
    {"ADShowKaiPing", "Splash advertisement"},
}};

// Quotes each argument and puts a comma before all but the first: method M with x and y gives
// M("x", "y"). Quotes inside an argument are not escaped, so the text is for reading only.
std::string describe(const std::string& method, const std::vector<std::string>& args) {
    std::string line = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        line += (i ? ", \"" : "\"") + args[i] + "\"";
    }
    return line + ")";
}

} // namespace

DesktopJavaHost::DesktopJavaHost(DesktopHostDef def) : def_(std::move(def)) {}

// Null in two cases: the world has no Application, or its host is some other JavaHost and the
// dynamic_cast fails.
DesktopJavaHost* DesktopJavaHost::of(const World& world) {
    auto* application = world.system<Application>();
    return application ? dynamic_cast<DesktopJavaHost*>(&application->java_host()) : nullptr;
}

void DesktopJavaHost::write(const std::string& line) const {
    if (def_.log) {
        def_.log(line);
    } else {
        std::cerr << "[host] " << line << '\n';
    }
}

// A new notice replaces the one on show and starts with the full time; nothing is queued.
void DesktopJavaHost::show_notice(std::string text) {
    overlay_.notice = std::move(text);
    overlay_.notice_seconds_left = def_.notice_seconds;
}

std::string DesktopJavaHost::call(const std::string& method, const std::vector<std::string>& args) {
    write(describe(method, args));
    if (method == "ADShowReward") {
        // A request while a video plays is answered when that video ends.
        ++videos_requested_;
        // Only the first request starts the timer, so later ones cannot prolong the video. Two
        // requests during one video leave the count at 2 and bring two reports when it ends.
        if (!overlay_.video_playing) {
            overlay_.video_playing = true;
            overlay_.video_seconds_left = def_.video_seconds;
        }
        return {};
    }
    const auto found = std::find_if(notices.begin(), notices.end(),
                                    [&method](const NoticeFor& n) { return n.method == method; });
    if (found != notices.end()) {
        show_notice(std::string(found->notice));
    }
    return {};
}

void DesktopJavaHost::post(World& world, const std::string& operation,
                           const std::string& argument) {
    auto* queue = world.system<HostMessageQueue>();
    if (queue == nullptr) {
        // The message is dropped each time, but the flag lets the explanation through only once
        // per host.
        if (!queue_missing_reported_) {
            queue_missing_reported_ = true;
            write("cannot reach the game: the world has no HostMessageQueue");
        }
        return;
    }
    write("-> " + def_.bridge_object + "." + operation + "(\"" + argument + "\")");
    queue->post(def_.bridge_object, operation, argument);
}

void DesktopJavaHost::advance(World& world, float real_seconds) {
    // The queue drops messages whose target it cannot find, so the announcement waits for the
    // bridge object. The flag then keeps it from being repeated every frame.
    if (!announced_ && world.find(def_.bridge_object) != nullptr) {
        announced_ = true;
        post(world, "SetAdTagToTrue", "");
    }
    if (!overlay_.notice.empty()) {
        overlay_.notice_seconds_left -= real_seconds;
        if (overlay_.notice_seconds_left <= 0.0f) {
            overlay_.notice.clear();
            overlay_.notice_seconds_left = 0.0f;
        }
    }
    // Notices are timed above this return, so they run out whether or not a video is playing.
    if (!overlay_.video_playing) {
        return;
    }
    overlay_.video_seconds_left -= real_seconds;
    if (overlay_.video_seconds_left > 0.0f) {
        return;
    }
    overlay_.video_playing = false;
    overlay_.video_seconds_left = 0.0f;
    const std::string report = def_.fail_rewards ? "Rewardfail" : "Reward";
    // Posts one report per request and leaves the count at 0, so the next video starts with
    // nothing owed.
    for (; videos_requested_ > 0; --videos_requested_) {
        post(world, "ReceiveRewardFromAndroid", report);
    }
}

} // namespace eng
