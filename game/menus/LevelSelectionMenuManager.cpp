#include "game/menus/LevelSelectionMenuManager.h"

#include "game/ads/AdsManager.h"
#include "game/ads/RewardTargets.h"
#include "game/menus/LevelUIController.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuRecord.h"
#include "game/progress/MConstants.h"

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
        MConstants::CurrentLevelNumber = playerData->currentSelectLevel;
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
    AdsManager::isUnLockLevel = true;
    MenuAds::ShowRewardedAdd();
}

void LevelSelectionMenuManager::UnlockLevel() {
    PlayerDataSerializeable* record = MenuRecord::Record();
    if (record == nullptr) {
        return;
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
