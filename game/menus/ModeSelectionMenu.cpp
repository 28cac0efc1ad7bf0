/*
 * Runs the mode page: opening it refreshes the lock overlay, asks for a banner and may start a
 * menu interstitial. The interstitial takes two steps, a notice popup first and then ShowAd after
 * a delay. A tapped mode goes through SelectMode to LoadLevel, which either stores the game mode
 * and turns to another menu page or loads a scene directly.
 */
#include "game/menus/ModeSelectionMenu.h"

#include "game/menus/MainMenuManager.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuRecord.h"
#include "game/menus/SceneLoads.h"
#include "game/progress/MConstants.h"

namespace {

// Levels open before the lock overlay goes.
constexpr std::int32_t OverlayLevels = 3;
// Seconds the notice shows before the menu interstitial.
constexpr float AdNoticeSeconds = 1.0f;

} // namespace

void ModeSelectionMenu::on_enable() {
    const PlayerDataSerializeable* record = MenuRecord::Record();
    // With OverlayLevels at 3, a last unlocked level of 3 keeps the overlay and 4 removes it.
    // Without a record the overlay stays as the scene set it.
    if (record != nullptr && record->LastUnlockedLevel > OverlayLevels) {
        if (eng::GameObject* overlay = lockOverlay.get()) {
            overlay->set_active(false);
        }
    }
    MenuAds::RequestBanner();
    if (MenuAds::isMenuAdReadyToShow()) {
        if (MainMenuManager* menu = MainMenuManager::Instance.get()) {
            menu->showSubMenu(SubMenuNames::VIEW_AD);
        }
        // The delay lets the player read the notice before the advertisement covers it. ShowAd is
        // scheduled even without a menu manager, since only the popup depends on one.
        invoke(&ModeSelectionMenu::ShowAd, AdNoticeSeconds);
    }
}

void ModeSelectionMenu::ShowAd() {
    MenuAds::showChartBoostInterstial();
    if (MainMenuManager* menu = MainMenuManager::Instance.get()) {
        menu->CloseSubMenu();
    }
}

// The event is sent for any id, including one that LoadLevel ignores.
void ModeSelectionMenu::SelectMode(int id) {
    LoadLevel(id);
    MenuAds::AddEvent("SelectMode", {{"GameMode", MenuRecord::Decimal(id)}});
}

void ModeSelectionMenu::LoadLevel(int id) {
    MainMenuManager* menu = MainMenuManager::Instance.get();
    switch (id) {
    case 1:
        // Set before the page is switched, so whatever runs as the garage opens already finds the
        // new mode.
        MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
        if (menu != nullptr) {
            menu->showMenu(MenuNames::VEHICLE_MENU);
        }
        break;
    case 2:
        MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
        if (menu != nullptr) {
            menu->showMenu(MenuNames::ENVIORNMENT_SELECTION);
        }
        break;
    case 3:
        SceneLoads::LoadAsync(world(), MConstants::Env_3);
        break;
    default:
        break;
    }
}

void ModeSelectionMenu::showEndlessLockInfo() {
    if (eng::GameObject* info = endlessModeInfo.get()) {
        info->set_active(true);
    }
}

void ModeSelectionMenu::hideEndlessLockInfo() {
    if (eng::GameObject* info = endlessModeInfo.get()) {
        info->set_active(false);
    }
}
