/*
 * Two requests before one Finish count twice but yield a single outcome.
 */
#include "game/ads/TestAdProvider.h"

#include "game/ads/AdsManager.h"

void TestAdProvider::ShowRewarded() {
    ++requests_;
    pending_ = true;
}

bool TestAdProvider::Finish(bool watched) {
    AdsManager* facade = AdsManager::instance.get();
    if (!pending_ || facade == nullptr) {
        return false;
    }
    // Cleared before the callback, so a video requested inside it stays pending.
    pending_ = false;
    facade->admobRewardedAdCallBack(watched);
    return true;
}
