#include "game/menus/MenuAds.h"

// Stand-in until the facade and the relay land: no facade answers, every event is only
// shown to the tap.
namespace MenuAds {

namespace {
bool unlockLevelArmed = false;
}

void AddEvent(const std::string& name, const Parameters& parameters) {
    if (eventTap) {
        eventTap(name, parameters);
    }
}

void RequestBanner() {}
bool isMenuAdReadyToShow() {
    return false;
}
void showChartBoostInterstial() {}
bool isAdReady() {
    return false;
}
void ShowRewardedAdd() {}
void SetUnLockLevel(bool armed) {
    unlockLevelArmed = armed;
}
bool UnLockLevel() {
    return unlockLevelArmed;
}

} // namespace MenuAds
