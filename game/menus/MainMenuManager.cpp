/*
 * Drives menu navigation as a stack of pages plus one popup slot. showMenu pushes a page and
 * handleBackMenu pops one, both keeping currentMenuName equal to the top so that the next switch
 * hides the right object; popups stay off the stack. The purchase and race buttons check the
 * player's record before they choose a popup or start the load. Enabling rebuilds the stack,
 * applies the stored settings and then consumes the pending requests. Promotions run apart from
 * this: an entry is drawn at random and shown, and a click marks it, saves and draws again.
 */
#include "game/menus/MainMenuManager.h"

#include "engine/app/Application.h"
#include "engine/app/Random.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/ads/MenuRequests.h"
#include "game/ads/RewardTargets.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuRecord.h"
#include "game/menus/OutOfCashMenu.h"
#include "game/menus/SceneLoads.h"
#include "game/progress/MConstants.h"
#include "game/progress/PromoDataController.h"
#include "packages/carcontrol/CarSettings.h"

eng::Handle<MainMenuManager> MainMenuManager::Instance;
bool& MainMenuManager::isRankUp = MenuRequests::isRankUp;
bool& MainMenuManager::isGoToGrage = MenuRequests::isGoToGrage;

namespace {

// Bounds the random search in refreshPromoData: 3 promotions allow up to 12 draws.
constexpr std::size_t PromoPicksPerEntry = 4;

// The enumerator's value is the position in the object list, so reordering the enum without the
// list would show the wrong page.
std::size_t Index(MenuNames menu) {
    return static_cast<std::size_t>(menu);
}
std::size_t Index(SubMenuNames menu) {
    return static_cast<std::size_t>(menu);
}

} // namespace

void MainMenuManager::awake() {
    Instance = this;
    // A completed video that no screen armed a reward for shows the congratulations.
    RewardTargets::ShowCongratsPopup = [] {
        if (MainMenuManager* menu = Instance.get()) {
            menu->showSubMenu(SubMenuNames::CONGRATS_POPUP);
        }
    };
}

// An index past the end or an object that is gone is ignored, so a list may be shorter than its
// enum.
void MainMenuManager::SetShown(const std::vector<eng::Handle<eng::GameObject>>& list,
                               std::size_t index, bool shown) {
    if (index < list.size()) {
        if (eng::GameObject* object = list[index].get()) {
            object->set_active(shown);
        }
    }
}

void MainMenuManager::FadePage() {
    if (eng::GameObject* curtain = pageCurtain.get()) {
        curtain->set_active(false); // shown again, it starts over
        curtain->set_active(true);
    }
}

void MainMenuManager::on_enable() {
    RefreshData();
    // Cleared before the first showMenu, which takes an empty stack as the sign of the scene's
    // first page and skips the fade.
    menusStack.clear();
    showMenu(MenuNames::MAIN_MENU);
    if (const PlayerDataSerializeable* record = MenuRecord::Record()) {
        ToggleSound(record->isSoundOn);
        ChangeController(record->SelectedControl);
    }
    // Runs after the main page is pushed, so the level page lies on top of it and the back key
    // returns there instead of quitting. The flag is cleared first, so one request opens the page
    // once.
    if (isGoToGrage) {
        isGoToGrage = false;
        showMenu(MenuNames::ENVIORNMENT_SELECTION);
    }
    if (isRankUp) {
        isRankUp = false;
        showSubMenu(SubMenuNames::LEVEL_UP);
    }
}

void MainMenuManager::update() {
    const auto* input = world().system<eng::Input>();
    if (input != nullptr && input->back_pressed()) {
        handleBackMenu();
    }
}

void MainMenuManager::showMenu(MenuNames menuName) {
    previousMenuName = currentMenuName;
    // Hiding comes before showing: when the requested page is already the current one, the reverse
    // order would leave it hidden.
    SetShown(menusList, Index(currentMenuName), false);
    SetShown(menusList, Index(menuName), true);
    // A change of page fades in; the scene's first page comes in under the scene's own
    // opening curtain, and a second veil would only keep the player waiting.
    if (!menusStack.empty()) {
        FadePage();
    }
    menusStack.push_back(menuName);
    currentMenuName = menuName;
}

void MainMenuManager::showSubMenu(SubMenuNames menuName) {
    // Every popup is hidden first, whichever was open, which keeps at most one on show.
    for (std::size_t i = 0; i < subMenusList.size(); ++i) {
        SetShown(subMenusList, i, false);
    }
    currentSubMenu = menuName;
    isSubMenuVisible = true;
    SetShown(subMenusList, Index(menuName), true);
}

void MainMenuManager::CloseSubMenu() {
    isSubMenuVisible = false;
    SetShown(subMenusList, Index(currentSubMenu), false);
}

void MainMenuManager::handleBackMenu() {
    // An open popup takes the key press for itself; the page below and the stack stay as they are.
    if (isSubMenuVisible) {
        CloseSubMenu();
        return;
    }
    if (menusStack.size() <= 1) {
        if (auto* application = world().system<eng::Application>()) {
            application->quit();
        }
        return;
    }
    // The size check above guarantees an entry under the top. From MAIN_MENU, MODE_SELCT_MENU the
    // second is popped and hidden, and MAIN_MENU is shown without being pushed again.
    const MenuNames top = menusStack.back();
    menusStack.pop_back();
    const MenuNames prev = menusStack.back();
    currentMenuName = prev;
    previousMenuName = prev;
    SetShown(menusList, Index(top), false);
    SetShown(menusList, Index(prev), true);
    FadePage();
}

void MainMenuManager::RefreshData() {
    // Without a record the labels keep the text they had.
    const PlayerDataSerializeable* record = MenuRecord::Record();
    if (record == nullptr) {
        return;
    }
    if (eng::Text* gold = PlayerGoldText.get()) {
        gold->text = MenuRecord::Decimal(record->PlayerGold);
    }
    if (eng::Text* cash = PlayerCashText.get()) {
        cash->text = MenuRecord::Decimal(record->PlayerCash);
    }
    if (eng::Text* rank = PlayerRankText.get()) {
        rank->text = MenuRecord::Decimal(record->Rank);
    }
    // Only ever hidden here: a promotion once clicked stays away.
    if (record->isPromoClicked) {
        if (eng::GameObject* icon = promoIcon.get()) {
            icon->set_active(false);
        }
    }
}

void MainMenuManager::ToggleSound(bool isOn) {
    eng::AudioListener::set_volume(isOn ? 1.0f : 0.0f);
}

void MainMenuManager::ChangeController(int index) {
    // Each known scheme writes both flags, so nothing of the previous scheme remains; an unknown
    // index changes neither.
    switch (index) {
    case 0:
        pkg::CarSettings::useAccelerometerForSteering = false;
        pkg::CarSettings::useSteeringWheelForSteering = false;
        break;
    case 1:
        pkg::CarSettings::useAccelerometerForSteering = true;
        pkg::CarSettings::useSteeringWheelForSteering = false;
        break;
    case 2:
        pkg::CarSettings::useAccelerometerForSteering = false;
        pkg::CarSettings::useSteeringWheelForSteering = true;
        break;
    default:
        break;
    }
}

void MainMenuManager::StartMenuDrive() {
    showMenu(MenuNames::MODE_SELCT_MENU);
    MenuAds::AddEvent("MainMenuPlay");
}

void MainMenuManager::openGameModesMenu() {
    PlayerDataSerializeable* record = MenuRecord::Record();
    const PlayerCar* car = record ? MenuRecord::SelectedCar(*record) : nullptr;
    if (car == nullptr) {
        return;
    }
    // A locked car leads to its purchase popup, and no scene load is started.
    if (car->isLocked) {
        openCarUnlockPopup();
        return;
    }
    if (MainMenuManager* live = Instance.get()) {
        live->showSubMenu(SubMenuNames::LOADING);
    }
    SceneLoads::LoadAsync(world(), MConstants::Env_1);
}

void MainMenuManager::BackToStartMenu() {
    showMenu(MenuNames::MAIN_MENU);
}

void MainMenuManager::openSettings() {
    showSubMenu(SubMenuNames::SETTING_MENU);
}

void MainMenuManager::openCarUnlockPopup() {
    PlayerDataSerializeable* record = MenuRecord::Record();
    const PlayerCar* car = record ? MenuRecord::SelectedCar(*record) : nullptr;
    // The car is looked up only through a record, so this one check also covers the record read
    // below.
    if (car == nullptr) {
        return;
    }
    // A balance equal to the price is enough: 500 gold opens the purchase popup for a price of
    // 500, 499 gives the out-of-cash popup.
    if (record->PlayerGold >= car->UnlockPrice) {
        showSubMenu(SubMenuNames::CAR_UNLOCK_POPUP);
        return;
    }
    // These flags outlive the popup and keep their last values, so both are set on this path.
    OutOfCashMenu::isCarBuy = true;
    OutOfCashMenu::isUpgrade = false;
    showSubMenu(SubMenuNames::OUT_OF_CASH);
}

void MainMenuManager::openCarUpGradePopup() {
    PlayerDataSerializeable* record = MenuRecord::Record();
    const PlayerCar* car = record ? MenuRecord::SelectedCar(*record) : nullptr;
    if (car == nullptr) {
        return;
    }
    if (record->PlayerCash >= car->UpgradePrice) {
        showSubMenu(SubMenuNames::CAR_UPGRADE_POPUP);
        return;
    }
    // The popup shows the upgrade's cash shortfall, not that of whatever was armed before.
    OutOfCashMenu::isUpgrade = true;
    showSubMenu(SubMenuNames::OUT_OF_CASH);
}

void MainMenuManager::AdGold() {
    showSubMenu(SubMenuNames::FREE_GOLD_POPUP);
    MenuAds::AddEvent("FreeGold", {{"position", "MainMenu"}});
}

void MainMenuManager::ShowLeaderBoard() {
    showSubMenu(SubMenuNames::SCORES);
    MenuAds::AddEvent("Leaderboard");
}

void MainMenuManager::refreshPromoData() {
    PromoDataController* store = PromoDataController::Instance.get();
    // The store, its data and the list inside can each be absent; all three cases count as zero
    // promotions and hide the picture.
    const bool has_list = store != nullptr && store->playerData && store->playerData->PromoListList;
    const std::size_t count = has_list ? store->playerData->PromoListList->Count() : 0;
    eng::GameObject* picture = promoImage ? &promoImage->game_object() : nullptr;
    if (count == 0) {
        if (picture != nullptr) {
            picture->set_active(false);
        }
        return;
    }
    promoList = store->playerData;
    auto& promotions = *promoList->PromoListList;
    auto* random = world().system<eng::Random>();
    // Stops at the first promotion not yet clicked. If every draw lands on a clicked one, the last
    // draw stays in promo and the picture is hidden below.
    for (std::size_t pick = 0; pick < PromoPicksPerEntry * count; ++pick) {
        // Without a random source the first entry is taken each time.
        promo = random ? static_cast<std::size_t>(random->range(0, static_cast<int>(count))) : 0;
        if (!promotions[*promo].isPromoClicked) {
            break;
        }
    }
    const PromoDataSerializeableScript& picked = promotions[*promo];
    if (picture == nullptr) {
        return;
    }
    if (picked.isPromoClicked) {
        picture->set_active(false);
        return;
    }
    picture->set_active(true);
    // An Id without a picture keeps the picture the image had.
    const auto sprite = static_cast<std::size_t>(picked.Id - 1);
    // Id 1 uses picture 0. An Id of 0 would turn into a huge unsigned index, so the Id is tested
    // as well as the list size.
    if (picked.Id >= 1 && sprite < promoSpriteList.size()) {
        promoImage->sprite = promoSpriteList[sprite];
    }
}

void MainMenuManager::PromoteGame() {
    // A click counts only after a pick, and only while its position still lies inside the kept
    // list.
    if (!promo || !promoList || !promoList->PromoListList ||
        *promo >= promoList->PromoListList->Count()) {
        return;
    }
    PromoDataController* store = PromoDataController::Instance.get();
    if (store == nullptr) {
        return;
    }
    const std::int32_t id = (*promoList->PromoListList)[*promo].Id;
    // Entries sharing the Id are all marked, so a duplicate of the clicked promotion is not drawn
    // as a fresh one.
    for (PromoDataSerializeableScript& promotion : *promoList->PromoListList) {
        if (promotion.Id == id) {
            promotion.isPromoClicked = true;
        }
    }
    // After a failed save the marks stay in memory, but the picture is not redrawn and no event is
    // sent.
    if (!store->Save()) {
        return;
    }
    refreshPromoData();
    MenuAds::AddEvent("PromoClicked");
}
