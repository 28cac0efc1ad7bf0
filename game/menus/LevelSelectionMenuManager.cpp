#include "game/menus/LevelSelectionMenuManager.h"

#include "game/ads/AdEmpty.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardTargets.h"
#include "game/menus/LevelUIController.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuRecord.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/MConstants.h"

#include <algorithm>
#include <cstdint>

eng::Handle<LevelSelectionMenuManager> LevelSelectionMenuManager::Instance;

void LevelSelectionMenuManager::awake() {
    Instance = this;
    // A completed level-unlock video opens the next level on the live list.
    RewardTargets::UnlockLevel = [] {
        if (LevelSelectionMenuManager* levels = Instance.get()) {
            levels->UnlockLevel();
        }
    };
}

void LevelSelectionMenuManager::on_enable() {
    playerData = MenuRecord::Shared();
    if (playerData) {
        // A record saved after the last level was won may point one past it; the page and
        // its ride-at-once buttons go on with the last level instead.
        PlayerDataSerializeable& record = *playerData;
        record.currentSelectLevel =
            std::clamp(record.currentSelectLevel, std::int32_t{1}, DefaultGameData::TotalLevels);
        MConstants::CurrentLevelNumber = record.currentSelectLevel;
    }
}

void LevelSelectionMenuManager::onLevelClick(LevelUIController& LUIControllr) {
    PlayerDataSerializeable* record = MenuRecord::Record();
    if (record == nullptr) {
        return;
    }
    const std::int32_t level = LUIControllr.levelID;
    if (level <= record->LastUnlockedLevel) {
        record->currentSelectLevel = level;
        MConstants::CurrentLevelNumber = level;
        SelectEnviornMent();
    } else if (level == record->LastUnlockedLevel + 1) {
        if (MainMenuManager* menu = menuManger.get()) {
            menu->showSubMenu(SubMenuNames::LEVEL_UNLOCK_POPUP);
        }
    }
}

void LevelSelectionMenuManager::SelectEnviornMent() {
    MenuAds::AddEvent("level_start",
                      {{"level_index", MenuRecord::Decimal(MConstants::CurrentLevelNumber)}});
    if (PlayerDataSerializeable* record = MenuRecord::Record()) {
        record->CurrentEnvironment = 1;
    }
    invoke(&LevelSelectionMenuManager::LoadLevel, 0.0f);
}

void LevelSelectionMenuManager::LoadLevel() {
    const PlayerDataSerializeable* record = MenuRecord::Record();
    if (record == nullptr || record->CurrentEnvironment < 1 || record->CurrentEnvironment > 3) {
        return;
    }
    if (MainMenuManager* menu = MainMenuManager::Instance.get()) {
        menu->showMenu(MenuNames::VEHICLE_MENU);
    }
}

void LevelSelectionMenuManager::UnlockLevelButtonClik() {
    // A provider with a video ready opens the level through the facade's dispatch. Without
    // one the facade would do nothing, so the host plays the video through the bridge, as
    // it does for free gold, and its reward opens the level and closes the popup.
    if (MenuAds::isAdReady()) {
        AdsManager::isUnLockLevel = true;
        MenuAds::ShowRewardedAdd();
        return;
    }
    if (AdEmpty* bridge = AdEmpty::Instance.get()) {
        bridge->ShowRewardPanel("", [] {
            LevelSelectionMenuManager* levels = Instance.get();
            if (levels == nullptr) {
                return;
            }
            levels->UnlockLevel();
            if (MainMenuManager* menu = levels->menuManger.get()) {
                menu->CloseSubMenu();
            }
        });
    }
}

void LevelSelectionMenuManager::UnlockLevel() {
    PlayerDataSerializeable* record = MenuRecord::Record();
    if (record == nullptr || record->LastUnlockedLevel >= DefaultGameData::TotalLevels) {
        return; // every level is open already
    }
    record->LastUnlockedLevel += 1;
    record->currentSelectLevel += 1;
    if (!MenuRecord::Save()) {
        return;
    }
    MConstants::CurrentLevelNumber = record->currentSelectLevel;
    for (const eng::Handle<LevelUIController>& level : levelsList) {
        if (LevelUIController* controller = level.get()) {
            controller->RefreshState();
        }
    }
}
