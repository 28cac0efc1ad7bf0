#pragma once

// Something that can show rewarded videos behind the advertising facade. It reports each
// video's outcome exactly once, on the main thread, through
// AdsManager::instance->admobRewardedAdCallBack.
class RewardedAdProvider {
public:
    virtual ~RewardedAdProvider() = default;
    virtual bool IsRewardedReady() const = 0;
    // A rewarded video was asked for; its outcome follows later.
    virtual void ShowRewarded() = 0;
    // The advertisement offered on every third reset; true when one is shown.
    virtual bool ShowResetAd() { return false; }
};
