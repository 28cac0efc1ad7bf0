#include "game/ads/AdsManager.h"

#include "game/ads/RewardTargets.h"
#include "game/ads/RewardedAdProvider.h"
#include "game/race/HudMenuManager.h"

eng::Handle<AdsManager> AdsManager::instance;
bool AdsManager::isUnLockLevel = false;
bool AdsManager::isRevive = false;
bool AdsManager::isShowMenuAd = false;
std::int32_t AdsManager::adsCounter = 0;
std::int32_t AdsManager::count = 2;
// Placeholders in the network's format; the publisher's own values replace them.
std::string AdsManager::INTERSTITIAL_ID = "ca-app-pub-0000000000000000/0000000001";
std::string AdsManager::BANNER_ID = "ca-app-pub-0000000000000000/0000000002";
std::string AdsManager::Native_ID = "ca-app-pub-0000000000000000/0000000003";
std::string AdsManager::Zone_ID = "rewardedVideo";

std::function<void()> RewardTargets::UnlockLevel;
std::function<void()> RewardTargets::ShowCongratsPopup;

namespace {

// Shared by every facade of the run, like the reward flags.
std::shared_ptr<RewardedAdProvider>& AttachedProvider() {
    static std::shared_ptr<RewardedAdProvider> provider;
    return provider;
}

void Call(const std::function<void()>& target) {
    if (target) {
        target();
    }
}

} // namespace

void AdsManager::awake() {
    instance = this;
}

void AdsManager::AttachProvider(std::shared_ptr<RewardedAdProvider> provider) {
    AttachedProvider() = std::move(provider);
}

RewardedAdProvider* AdsManager::Provider() {
    return AttachedProvider().get();
}

void AdsManager::ShowRewardedAdd() {
    if (RewardedAdProvider* provider = Provider()) {
        provider->ShowRewarded();
    }
}

bool AdsManager::ShowResetAd() {
    RewardedAdProvider* provider = Provider();
    return provider != nullptr && provider->ShowResetAd();
}

bool AdsManager::isAdReady() const {
    const RewardedAdProvider* provider = Provider();
    return provider != nullptr && provider->IsRewardedReady();
}

// The unlock flag goes first; the flags are read here and cleared only by the screens that
// own them, so one armed unlock keeps paying out until a garage clears it.
void AdsManager::admobRewardedAdCallBack(bool isSucces) {
    HudMenuManager* hud = HudMenuManager::instance.get();
    if (isSucces) {
        if (isUnLockLevel) {
            Call(RewardTargets::UnlockLevel);
        } else if (isRevive) {
            if (hud != nullptr) {
                hud->Revive();
            }
        } else {
            Call(RewardTargets::ShowCongratsPopup);
        }
        return;
    }
    if (isRevive && hud != nullptr) {
        hud->GameOverByNoRevive();
    }
}
