/*
 * Pays gold for a garage video in two halves: one function builds the payout callback, the other
 * asks for the video and passes a handler to the ad bridge. The callback captures nothing and
 * finds the record and the menu anew on each run.
 */
#include "game/menus/GarageReward.h"

#include "game/ads/AdEmpty.h"
#include "game/ads/AdsManager.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuRecord.h"

namespace GarageReward {

namespace {
constexpr std::int32_t RewardGold = 1000;
}

std::function<void()> MakeHandler() {
    return [] {
        PlayerDataSerializeable* record = MenuRecord::Record();
        if (record == nullptr) {
            return;
        }
        // Added before the redraw, because RefreshData reads the balance from the record.
        record->PlayerGold += RewardGold;
        if (MainMenuManager* menu = MainMenuManager::Instance.get()) {
            menu->RefreshData();
        }
        static_cast<void>(MenuRecord::Save()); // the last step: a failure is logged
    };
}

void Request(const std::function<void()>& handler) {
    AdsManager::isUnLockLevel = false; // the reward is gold, not a level
    MenuAds::ShowRewardedAdd();
    MenuAds::AddEvent("ShowRewardedAdd", {{"Positon", "Garage"}});
    if (AdEmpty* bridge = AdEmpty::Instance.get()) {
        bridge->ShowRewardPanel("", handler);
    }
}

} // namespace GarageReward
