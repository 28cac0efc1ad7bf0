#include "MenuFixture.h"

namespace menus_test {
namespace {

using M = MenuNames;
using S = SubMenuNames;

class MainMenuManagerTest : public MenuFixture {};

TEST_F(MainMenuManagerTest, StartsOnTheMainPageWithTheStoredSettingsApplied) {
    StartWorld();
    // The store wakes with the scene; a stored tilt choice and sound off must be applied.
    world->scenes().load(UIScene::Name);
    Frames(1);
    Record().SelectedControl = 2;
    Record().isSoundOn = false;
    Menu().game_object().set_active(false);
    Menu().game_object().set_active(true);
    EXPECT_EQ(Menu().menusStack, std::vector<M>{M::MAIN_MENU});
    EXPECT_EQ(PagesShown(), std::vector<M>{M::MAIN_MENU});
    EXPECT_FALSE(Menu().isSubMenuVisible);
    EXPECT_FALSE(pkg::CarSettings::useAccelerometerForSteering);
    EXPECT_TRUE(pkg::CarSettings::useSteeringWheelForSteering);
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
    EXPECT_EQ(LabelText("Canvas/TopBar/Gold"), std::to_string(Record().PlayerGold));
}

// The back key's transition table, walked through the real buttons: main -> play ->
// level mode -> (level 1) garage, then back four times.
TEST_F(MainMenuManagerTest, BackKeyWalksTheStackBackAndQuitsFromTheFirstPage) {
    StartMenu();
    Tap("Canvas/Pages/MainMenu/Play");
    Tap("Canvas/Pages/ModeSelection/LevelMode");
    Tap("Canvas/Pages/EnvironmentSelection/Levels/Level_1");
    Frames(1); // the level list shows the garage on a following frame
    EXPECT_EQ(Menu().menusStack, (std::vector<M>{M::MAIN_MENU, M::MODE_SELCT_MENU,
                                                 M::ENVIORNMENT_SELECTION, M::VEHICLE_MENU}));
    EXPECT_EQ(PagesShown(), std::vector<M>{M::VEHICLE_MENU});

    const std::vector<M> expected_after_back[] = {
        {M::ENVIORNMENT_SELECTION}, {M::MODE_SELCT_MENU}, {M::MAIN_MENU}};
    for (const auto& shown : expected_after_back) {
        Back();
        EXPECT_EQ(PagesShown(), shown);
        EXPECT_EQ(Menu().currentMenuName, shown.front());
        EXPECT_EQ(Menu().previousMenuName, shown.front());
        EXPECT_FALSE(application->quit_requested());
    }
    EXPECT_EQ(Menu().menusStack, std::vector<M>{M::MAIN_MENU});
    Back();
    EXPECT_TRUE(application->quit_requested());
}

// A page change fades in from under a veil over a quarter of a second, going forward and
// back alike, and the page ends fully shown with the veil gone.
TEST_F(MainMenuManagerTest, PageChangesFadeInAndEndFullyShown) {
    StartMenu();
    Seconds(1.0f);
    eng::GameObject& veil = *Object("Canvas/Pages/PageCurtain");
    const eng::Image& image = *veil.get_component<eng::Image>();
    for (const char* button : {"Canvas/Pages/MainMenu/Play", "Canvas/Pages/ModeSelection/Back"}) {
        ASSERT_FALSE(veil.active_self()) << button;
        Tap(button);
        ASSERT_TRUE(veil.active_self()) << button << ": the page cut in";
        EXPECT_GT(image.color.a, 0.6f) << button;
        EXPECT_FALSE(image.catches_taps);
        const float early = image.color.a;
        Seconds(0.1f);
        EXPECT_LT(image.color.a, early) << button;
        EXPECT_GT(image.color.a, 0.1f) << button << ": faded too fast to see";
        Seconds(0.2f);
        EXPECT_FALSE(veil.active_self()) << button << ": the page stays veiled";
    }
}

TEST_F(MainMenuManagerTest, BackWithAPopupOpenOnlyClosesIt) {
    StartMenu();
    Tap("Canvas/Pages/MainMenu/Play");
    Tap("Canvas/Pages/ModeSelection/Back"); // the page's back button is the back key
    Tap("Canvas/Pages/MainMenu/Settings");
    ASSERT_TRUE(Shown(S::SETTING_MENU));
    Back();
    EXPECT_FALSE(Shown(S::SETTING_MENU));
    EXPECT_FALSE(Menu().isSubMenuVisible);
    EXPECT_EQ(Menu().menusStack, std::vector<M>{M::MAIN_MENU});
    EXPECT_FALSE(application->quit_requested());
}

TEST_F(MainMenuManagerTest, HomeAppendsTheMainPageSoBackReturnsToTheModePage) {
    StartMenu();
    Tap("Canvas/Pages/MainMenu/Play");
    Tap("Canvas/Pages/ModeSelection/Home");
    EXPECT_EQ(Menu().menusStack, (std::vector<M>{M::MAIN_MENU, M::MODE_SELCT_MENU, M::MAIN_MENU}));
    Back();
    EXPECT_EQ(Menu().menusStack, (std::vector<M>{M::MAIN_MENU, M::MODE_SELCT_MENU}));
    EXPECT_EQ(PagesShown(), std::vector<M>{M::MODE_SELCT_MENU});
}

TEST_F(MainMenuManagerTest, ShowingThePageOnShowStillGrowsTheStackAndAPopupStaysOpen) {
    StartMenu();
    Menu().showSubMenu(S::SETTING_MENU);
    Menu().showMenu(M::MAIN_MENU);
    EXPECT_EQ(Menu().menusStack, (std::vector<M>{M::MAIN_MENU, M::MAIN_MENU}));
    EXPECT_EQ(PagesShown(), std::vector<M>{M::MAIN_MENU});
    EXPECT_TRUE(Shown(S::SETTING_MENU));
    Menu().showSubMenu(S::FREE_GOLD_POPUP); // one popup at a time
    EXPECT_FALSE(Shown(S::SETTING_MENU));
    EXPECT_TRUE(Shown(S::FREE_GOLD_POPUP));
}

TEST_F(MainMenuManagerTest, RequestsFromTheResultsScreenAreHonouredOnceOnTheNextVisit) {
    MainMenuManager::isGoToGrage = true;
    MainMenuManager::isRankUp = true;
    StartMenu();
    EXPECT_EQ(Menu().menusStack, (std::vector<M>{M::MAIN_MENU, M::ENVIORNMENT_SELECTION}));
    EXPECT_EQ(PagesShown(), std::vector<M>{M::ENVIORNMENT_SELECTION});
    EXPECT_TRUE(Shown(S::LEVEL_UP));
    EXPECT_FALSE(MainMenuManager::isGoToGrage);
    EXPECT_FALSE(MainMenuManager::isRankUp);

    world->scenes().load(UIScene::Name); // the next visit starts plain
    Frames(2);
    EXPECT_EQ(Menu().menusStack, std::vector<M>{M::MAIN_MENU});
    EXPECT_FALSE(Shown(S::LEVEL_UP));
}

// The popups are the only gate on the balance: equal money opens the confirmation, one
// less opens the out-of-money popup (showing the shortfall of what was tapped).
TEST_F(MainMenuManagerTest, PurchasePopupsOpenOnlyWithEnoughMoney) {
    StartMenu();
    Record().CurrentSelectedVehicle = 2;
    PlayerCar& car = (*Record().CarsList)[1];
    struct Row {
        const char* what;
        std::int32_t gold, cash;
        bool upgrade;
        S expected;
        const char* shortfall; // shown by the out-of-money popup, if it opens
    };
    const Row rows[] = {
        {"gold equals the price", car.UnlockPrice, 0, false, S::CAR_UNLOCK_POPUP, nullptr},
        {"one gold short", car.UnlockPrice - 1, 0, false, S::OUT_OF_CASH, "1"},
        {"cash equals the upgrade", 0, car.UpgradePrice, true, S::CAR_UPGRADE_POPUP, nullptr},
        // After a vehicle purchase armed the popup, the upgrade's own cash shortfall shows.
        {"one cash short", 0, car.UpgradePrice - 1, true, S::OUT_OF_CASH, "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Record().PlayerGold = row.gold;
        Record().PlayerCash = row.cash;
        Menu().CloseSubMenu();
        row.upgrade ? Menu().openCarUpGradePopup() : Menu().openCarUnlockPopup();
        EXPECT_EQ(Menu().currentSubMenu, row.expected);
        EXPECT_TRUE(Shown(row.expected));
        if (row.shortfall != nullptr) {
            EXPECT_EQ(LabelText("Canvas/Popups/OutOfCash/Window/Required"), row.shortfall);
        }
    }
}

TEST_F(MainMenuManagerTest, PlayInTheGarageBuysALockedBikeFirstElseLoadsTheRace) {
    StartMenu();
    Menu().showMenu(M::VEHICLE_MENU);
    Record().CurrentSelectedVehicle = 3; // locked, 9000 gold
    Record().PlayerGold = 100;
    Tap("Canvas/Pages/VehicleMenu/Garage/Side/Play");
    EXPECT_TRUE(Shown(S::OUT_OF_CASH));
    EXPECT_TRUE(races.empty());

    Menu().CloseSubMenu();
    Record().CurrentSelectedVehicle = 1;
    Record().CurrentEnvironment = 3; // the garage always rides Env_1
    Tap("Canvas/Pages/VehicleMenu/Garage/Side/Play");
    EXPECT_TRUE(Shown(S::LOADING));
    Frames(eng::SceneManager::async_frames + 1);
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0].scene, MConstants::Env_1);
}

TEST_F(MainMenuManagerTest, MainPageButtonsSendTheirEvents) {
    StartMenu();
    Tap("Canvas/Pages/MainMenu/FreeGold");
    EXPECT_TRUE(Shown(S::FREE_GOLD_POPUP));
    Menu().CloseSubMenu();
    Tap("Canvas/Pages/MainMenu/Play");
    EXPECT_EQ(events(),
              (std::vector<Event>{{"FreeGold", {{"position", "MainMenu"}}}, {"MainMenuPlay", {}}}));
}

// Buttons that would do nothing on this computer are not on the page at all.
TEST_F(MainMenuManagerTest, MainPageShowsNoButtonThatCannotAct) {
    StartMenu();
    for (const char* name : {"RateUs", "MoreGames", "Facebook", "Share"}) {
        EXPECT_EQ(Object(std::string("Canvas/Pages/MainMenu/") + name), nullptr) << name;
    }
    Tap("Canvas/Pages/MainMenu/Leaderboard"); // Scores has its popup
    EXPECT_TRUE(Shown(S::SCORES));
}

TEST_F(MainMenuManagerTest, PromotionHidesOnceEveryEntryIsClickedAndTheIconNeverReturns) {
    StartMenu();
    eng::GameObject& picture = Menu().promoImage->game_object();
    Menu().refreshPromoData();
    ASSERT_TRUE(picture.active_self());
    for (int click = 0; click < 3; ++click) { // three promotions, one per click
        Tap("Canvas/Pages/MainMenu/PromoIcon/PromoImage");
    }
    EXPECT_FALSE(picture.active_self()) << "after 4 x N picks of clicked entries";
    const std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "PromoClicked"), 3);

    Record().isPromoClicked = true;
    Menu().RefreshData();
    EXPECT_FALSE(Menu().promoIcon->active_self());
    Record().isPromoClicked = false;
    Menu().RefreshData();
    EXPECT_FALSE(Menu().promoIcon->active_self()) << "RefreshData only ever hides it";
}

TEST_F(MainMenuManagerTest, ThePromotionButtonOpensItsGameAndReportsTheClick) {
    StartMenu();
    Tap("Canvas/Pages/MainMenu/PromoButton/PromoPicture");
    EXPECT_EQ(events().back(), (Event{"PromoClicked", {}}));
}

} // namespace
} // namespace menus_test
