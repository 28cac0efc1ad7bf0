#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuNames.h"
#include "game/menus/SubMenuNames.h"
#include "game/progress/PromoDataSrialized.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The menu scene's controller: shows one page at a time and at most one popup over it,
// keeps the stack of pages walked through and answers the back key (close the popup, go
// back a page, or quit from the first page). It draws the money and rank labels, opens the
// purchase popups after checking the balance, starts the race from the garage, applies the
// stored sound and control scheme, and honours the two requests the results screen leaves
// across the scene load.
class MainMenuManager : public eng::Component {
public:
    // The live controller; set when it wakes.
    static eng::Handle<MainMenuManager> Instance;
    // Show the level-up popup the next time the controller is enabled; cleared then.
    // (The same value as MenuRequests::isRankUp, which the race scene writes.)
    static bool& isRankUp;
    // Open the level page the next time the controller is enabled; cleared then. Set by
    // the results screen's next-level and level-skip actions (MenuRequests::isGoToGrage).
    static bool& isGoToGrage;

    // The record's gold, cash and rank.
    eng::Handle<eng::Text> PlayerGoldText;
    eng::Handle<eng::Text> PlayerCashText;
    eng::Handle<eng::Text> PlayerRankText;
    // The four pages in MenuNames order, the twelve popups in SubMenuNames order.
    std::vector<eng::Handle<eng::GameObject>> menusList;
    std::vector<eng::Handle<eng::GameObject>> subMenusList;
    // The veil over the pages that fades away each time another page comes on show, so a
    // page change fades in rather than cuts (a CurtainFade); none: pages cut.
    eng::Handle<eng::GameObject> pageCurtain;

    MenuNames currentMenuName = MenuNames::MAIN_MENU;
    MenuNames previousMenuName = MenuNames::MAIN_MENU;
    SubMenuNames currentSubMenu = SubMenuNames::SETTING_MENU;
    bool isSubMenuVisible = false;
    // The page stack; the last entry is the page on show.
    std::vector<MenuNames> menusStack;

    // The main page's promotion icon, its picture, and the pictures by promotion
    // (picture i belongs to the promotion with Id i + 1).
    eng::Handle<eng::GameObject> promoIcon;
    eng::Handle<eng::Image> promoImage;
    std::vector<std::string> promoSpriteList;

    void awake() override;
    void on_enable() override;
    void update() override;

    void showMenu(MenuNames menuName);
    void showSubMenu(SubMenuNames menuName);
    void CloseSubMenu();
    void handleBackMenu();
    void RefreshData();
    void ToggleSound(bool isOn);
    void ChangeController(int index);

    // Buttons.
    void StartMenuDrive();
    void openGameModesMenu();
    void BackToStartMenu();
    void openSettings();
    void openCarUnlockPopup();
    void openCarUpGradePopup();
    void AdGold();
    void ShowLeaderBoard();
    void PromoteGame();
    void RateUs() {}
    void MoreGames() {}
    void FB() {}
    void shareText() {}

    void refreshPromoData();

private:
    static void SetShown(const std::vector<eng::Handle<eng::GameObject>>& list, std::size_t index,
                         bool shown);
    void FadePage();

    // The promotion currently shown (`promo`): the list it belongs to, kept alive should
    // the store reload, and its position there. None until the first pick.
    std::shared_ptr<PromoDataSrialized> promoList;
    std::optional<std::size_t> promo;
};
