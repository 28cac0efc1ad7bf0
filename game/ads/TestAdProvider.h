#pragma once
#include "game/ads/RewardedAdProvider.h"

// A provider for tests and the debug options: it says a video is ready while `ready` is
// set, remembers each request, and reports an outcome when told to.
class TestAdProvider final : public RewardedAdProvider {
public:
    // Whether a rewarded video is on offer; default true.
    bool ready = true;

    // Whether the reset advertisement is shown when asked for; default false.
    bool showResetAd = false;

    bool IsRewardedReady() const override { return ready; }
    void ShowRewarded() override;
    bool ShowResetAd() override {
        ++resetAdRequests_;
        return showResetAd;
    }
    int resetAdRequests() const { return resetAdRequests_; }

    // Videos asked for so far, and whether one is waiting for its outcome.
    int requests() const { return requests_; }
    bool pending() const { return pending_; }
    // Reports the outcome of the video asked for last through the live facade. Returns
    // false (and reports nothing) when no video is waiting or no facade is live.
    bool Finish(bool watched);

private:
    int requests_ = 0;
    int resetAdRequests_ = 0;
    bool pending_ = false;
};
