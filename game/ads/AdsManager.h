#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>
#include <string>

class RewardedAdProvider;

// The advertising facade the screens talk to. No advertising network sits behind it: every
// request does nothing and every readiness query answers false, unless a provider has been
// attached (tests, debug options), which then answers the rewarded-video queries and
// reports each video's outcome through admobRewardedAdCallBack.
//
// The reward flags are armed by a screen just before it asks for a rewarded video; the
// dispatch in admobRewardedAdCallBack hands out what they name. They live for the whole run.
class AdsManager : public eng::Component {
public:
    // The live facade; the newest one to wake replaces an earlier one.
    static eng::Handle<AdsManager> instance;

    // The next successful rewarded video opens the next level.
    static bool isUnLockLevel;
    // The next rewarded video decides the rider's revive.
    static bool isRevive;
    // Declared for the publisher's ad logic; nothing reads or writes them.
    static bool isShowMenuAd;
    static std::int32_t adsCounter;
    static std::int32_t count;

    // Ad-unit identifiers and the rewarded placement: the publisher's account settings. A
    // provider behind the facade would read them; the facade itself does not.
    static std::string INTERSTITIAL_ID;
    static std::string BANNER_ID;
    static std::string Native_ID;
    static std::string Zone_ID;

    // Video network game ids (seven digits each) and its test switch: settings as well.
    std::string androidGameId = "3000000";
    std::string iosGameId = "3000001";
    bool testMode = false;

    void awake() override;

    void RequestBanner() {}
    void RemoveBanner() {}
    void RequestInterstitial() {}
    // Asks the attached provider for a rewarded video; without one it does nothing.
    void ShowRewardedAdd();
    // Whether the attached provider has a rewarded video ready; false without one.
    bool isAdReady() const;
    bool isMenuAdReadyToShow() const { return false; }
    void showChartBoostInterstial() {}
    void ShowNetworkAds() {}
    // Offered on every third reset; true when the attached provider showed one.
    bool ShowResetAd();
    void ShowPlacementAd() {}
    void ShowVideosAd() {}
    void showAdmob() {}
    bool ShowPlacementAdForReset() { return false; }
    bool isGamePlayAdReadyToShow() const { return false; }

    // The outcome of the last rewarded video: true when it was watched to the end. Hands
    // out the reward the armed flag names (see RewardTargets for the menu's screens).
    void admobRewardedAdCallBack(bool isSucces);

    // Attaches the provider every facade of the run asks; null detaches it.
    static void AttachProvider(std::shared_ptr<RewardedAdProvider> provider);
    static RewardedAdProvider* Provider();
};
