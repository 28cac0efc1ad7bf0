/*
 * Forwards menu calls to the ad manager and the analytics relay, looking each up at the moment of
 * the call. While one is absent, requests to it do nothing and readiness questions put to the
 * manager answer false.
 */
#include "game/menus/MenuAds.h"

#include "game/ads/AdEmpty.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsScript.h"

namespace MenuAds {

void AddEvent(const std::string& name, const AnalyticsParams& parameters) {
    if (AnalyticsScript* relay = AnalyticsScript::instance.get()) {
        relay->AddEvent(name, parameters);
    }
}

void RequestBanner() {
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->RequestBanner();
    }
}

bool isMenuAdReadyToShow() {
    const AdsManager* ads = AdsManager::instance.get();
    return ads != nullptr && ads->isMenuAdReadyToShow();
}

void showChartBoostInterstial() {
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->showChartBoostInterstial();
    }
}

bool isAdReady() {
    const AdsManager* ads = AdsManager::instance.get();
    return ads != nullptr && ads->isAdReady();
}

void ShowRewardedAdd() {
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->ShowRewardedAdd();
    }
}

bool CanPlayUnlockVideo() {
    // The live bridge is enough, because UnlockLevelButtonClik falls back to it when no provider
    // is ready.
    return isAdReady() || AdEmpty::Instance;
}

} // namespace MenuAds
