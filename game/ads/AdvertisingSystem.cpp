/*
 * Funnels every advertising request through one private Call, which logs it, finds the world's
 * Application system and invokes the named method on the Java host. The public methods keep no
 * state and differ only in log line, host method name and arguments. Callers get no result, so
 * they cannot tell a delivered request from a dropped one.
 */
#include "game/ads/AdvertisingSystem.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"

void AdvertisingSystem::Call(eng::World& world, std::string_view log_line,
                             const std::string& method, const std::vector<std::string>& args) {
    // Logged before the host is looked up, so the line shows that a request was made, not that it
    // arrived.
    if (!log_line.empty()) {
        world.log().info(log_line);
    }
    auto* application = world.system<eng::Application>();
    if (application == nullptr) {
        return; // no host to reach, as on a device without one
    }
    try {
        application->java_host().call(method, args);
    } catch (...) {
        // The host lacks the method or it failed: nothing to retry, nothing to tell.
    }
}

void AdvertisingSystem::ADShowKaiPing(eng::World& world) {
    Call(world, "ADShowKaiPing", "ADShowKaiPing");
}
void AdvertisingSystem::ADShowBanner(eng::World& world) {
    Call(world, "ADShowBanner", "ADShowBanner");
}
// An award of "coins" logs "ADShowReward:coins" and passes "coins" as the only argument.
void AdvertisingSystem::ADShowReward(eng::World& world, const std::string& award) {
    Call(world, "ADShowReward:" + award, "ADShowReward", {award});
}
void AdvertisingSystem::ADShowNative(eng::World& world) {
    Call(world, "ADShowNative", "ADShowNative");
}
void AdvertisingSystem::ADShowNative_IntervalTime(eng::World& world) {
    Call(world, "ADShowNative_IntervalTime", "ADShowNative_IntervalTime");
}
void AdvertisingSystem::ADShowNative_IntervalNumber(eng::World& world) {
    Call(world, "ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber");
}
void AdvertisingSystem::ADShowChaPing(eng::World& world) {
    Call(world, "ADShowChaPing", "ADShowChaPing");
}
// The empty log line makes Call skip logging.
void AdvertisingSystem::ADShowQuit(eng::World& world) {
    Call(world, "", "ADShowQuit");
}
// The host method lacks the prefix its log line has; a mismatched name would go unnoticed, since
// Call swallows the failure.
void AdvertisingSystem::ADShowMoreExciting(eng::World& world) {
    Call(world, "ADShowMoreExciting", "MoreExciting");
}
void AdvertisingSystem::ADShowMobileType(eng::World& world) {
    Call(world, "ADShowMobileType", "ADShowMobileType");
}
void AdvertisingSystem::YinSiZhengCe(eng::World& world) {
    Call(world, "YinSiZhengCe", "YinSiZhengCe");
}
void AdvertisingSystem::DisableShowBanner(eng::World& world) {
    Call(world, "DisableShowBanner", "DisableShowBanner");
}
void AdvertisingSystem::EnableShowBanner(eng::World& world) {
    Call(world, "EnableShowBanner", "EnableShowBanner");
}
// The log says CloseNativeAd while the host method is DestroyNativeAd.
void AdvertisingSystem::DestroyNativeAd(eng::World& world) {
    Call(world, "CloseNativeAd", "DestroyNativeAd");
}
