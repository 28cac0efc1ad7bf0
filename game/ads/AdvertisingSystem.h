#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class World;
}

// The game's calls into the host application's advertising service. Each one writes its
// log line, then calls the host method of that name on the host's current activity; any
// failure on the host's side (no such method, an exception inside it) is dropped, so a
// host without a method leaves the game as it was.
class AdvertisingSystem {
public:
    static void ADShowKaiPing(eng::World& world); // splash-screen advertisement
    static void ADShowBanner(eng::World& world);  // banner
    static void ADShowReward(eng::World& world, const std::string& award); // rewarded video
    static void ADShowNative(eng::World& world);                           // native advertisement
    static void ADShowNative_IntervalTime(eng::World& world);              // native, paced by time
    static void ADShowNative_IntervalNumber(eng::World& world);            // native, paced by count
    static void ADShowChaPing(eng::World& world);                          // interstitial
    static void ADShowQuit(eng::World& world);         // the host's quit advertisement
    static void ADShowMoreExciting(eng::World& world); // the host's page of more content
    static void ADShowMobileType(eng::World& world);   // the host's own business
    static void YinSiZhengCe(eng::World& world);       // privacy policy
    // The bridge's banner and native-advertisement buttons.
    static void DisableShowBanner(eng::World& world);
    static void EnableShowBanner(eng::World& world);
    static void DestroyNativeAd(eng::World& world);

private:
    // `log_line` empty: the call writes none.
    static void Call(eng::World& world, std::string_view log_line, const std::string& method,
                     const std::vector<std::string>& args = {});
};
