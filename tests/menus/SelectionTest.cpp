#include "MenuFixture.h"

#include "game/ads/TestAdProvider.h"
#include "game/menus/LevelSelectionMenuManager.h"
#include "game/menus/LevelUIController.h"
#include "game/menus/ModeSelectionMenu.h"

namespace menus_test {
namespace {

using S = SubMenuNames;

class SelectionTest : public MenuFixture {
protected:
    LevelUIController& Level(int n) {
        return *Find<LevelUIController>("Canvas/Pages/EnvironmentSelection/Levels/Level_" +
                                        std::to_string(n));
    }
    // Reads the badge's own active flag. `which` is the child's name under the level button and
    // has to exist, as the result is dereferenced unchecked.
    bool Badge(int n, const char* which) {
        return Object("Canvas/Pages/EnvironmentSelection/Levels/Level_" + std::to_string(n) + "/" +
                      which)
            ->active_self();
    }
    // Set the record before calling this: the level buttons take their state from it when the page
    // opens.
    void OpenLevelPage() {
        Menu().showMenu(MenuNames::ENVIORNMENT_SELECTION);
        Frames(1);
    }
};

TEST_F(SelectionTest, ModeLockOverlayGoesOnceLevelFourIsOpen) {
    // The two sides of the boundary: with level 3 as the last open one the overlay shows, with 4
    // it is gone.
    for (std::int32_t open : {3, 4}) {
        SCOPED_TRACE(open);
        StartMenu();
        Record().LastUnlockedLevel = open;
        Menu().showMenu(MenuNames::MODE_SELCT_MENU);
        const bool overlay =
            Find<ModeSelectionMenu>("Canvas/Pages/ModeSelection")->lockOverlay->active_self();
        EXPECT_EQ(overlay, open == 3);
        // StartMenu keeps a world that exists, so without this the second round would go on in the
        // first one's menu.
        world.reset();
    }
}

TEST_F(SelectionTest, ModesApplyTheirChoiceAndTheThirdLoadsItsSceneAsIs) {
    StartMenu();
    Tap("Canvas/Pages/MainMenu/Play");
    Tap("Canvas/Pages/ModeSelection/FreeRide");
    EXPECT_EQ(MConstants::CurrentGameMode, MConstants::GAME_MODES::FREE);
    EXPECT_EQ(Menu().currentMenuName, MenuNames::VEHICLE_MENU);
    // From the garage, back leads to the mode page again, where the next tap needs to be.
    Back();
    Tap("Canvas/Pages/ModeSelection/EndlessMode/LockOverlay"); // over the endless mode until level
                                                               // 4
    EXPECT_TRUE(Object("Canvas/Pages/ModeSelection/EndlessInfo")->active_self());
    Tap("Canvas/Pages/ModeSelection/EndlessInfo/Close");
    // Called directly, with FREE still set from the tap above, so a mode 3 that changed the game
    // mode would show in the race's entry.
    Find<ModeSelectionMenu>("Canvas/Pages/ModeSelection")->SelectMode(3);
    Frames(eng::SceneManager::async_frames + 1);
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0].mode, MConstants::GAME_MODES::FREE) << "mode 3 keeps the mode";
    // The full list: going back and opening or closing the endless info send nothing.
    EXPECT_EQ(events(), (std::vector<Event>{{"MainMenuPlay", {}},
                                            {"SelectMode", {{"GameMode", "1"}}},
                                            {"SelectMode", {{"GameMode", "3"}}}}));
}

TEST_F(SelectionTest, LevelButtonsWithFiveLevelsOpen) {
    StartMenu();
    Record().LastUnlockedLevel = 5;
    Record().currentSelectLevel = 3;
    // The list counts from 0, so this gives level 2 two stars: earned, earned, empty below.
    Record().StarsList->Set(1, 2);
    OpenLevelPage();
    // With 5 open and 3 selected, levels 1, 2, 4 and 5 show the plain button, 3 the current one, 6
    // the video lock, and 7 and 8 the plain lock.
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const bool open = n <= 5;
        // No provider's video is ready, but the host's video opens the next level.
        EXPECT_EQ(Badge(n, "Lock"), !open && n != 6);
        EXPECT_EQ(Badge(n, "VideoLock"), n == 6);
        EXPECT_EQ(Badge(n, "LevelButton"), open && n != 3);
        EXPECT_EQ(Badge(n, "LevelButtonCurrent"), n == 3);
        EXPECT_EQ(LabelText("Canvas/Pages/EnvironmentSelection/Levels/Level_" + std::to_string(n) +
                            "/Number"),
                  std::to_string(n));
    }
    std::vector<std::string> stars;
    for (const auto& star : Level(2).starsList) {
        stars.push_back(star->sprite);
    }
    EXPECT_EQ(stars,
              (std::vector<std::string>{"ui/star_earned", "ui/star_earned", "ui/star_empty"}));

    // Tap requires can_click, so a locked level still takes the tap; it just opens no popup.
    Tap("Canvas/Pages/EnvironmentSelection/Levels/Level_8");
    EXPECT_FALSE(Menu().isSubMenuVisible) << "two past the last open level: nothing";
    Tap("Canvas/Pages/EnvironmentSelection/Levels/Level_6");
    EXPECT_TRUE(Shown(S::LEVEL_UNLOCK_POPUP));
}

TEST_F(SelectionTest, ChoosingAnOpenLevelGoesToTheGarageOnAFollowingFrame) {
    StartMenu();
    Record().LastUnlockedLevel = 5;
    // Starts away from 1, so the check below proves that choosing a level sets the environment
    // back to 1.
    Record().CurrentEnvironment = 3;
    OpenLevelPage();
    ui->tap(*Find<eng::Button>("Canvas/Pages/EnvironmentSelection/Levels/Level_4"));
    // This frame records the choice and sends the event; the page changes in the next, so the two
    // are checked apart.
    Frames(1);
    EXPECT_EQ(Record().currentSelectLevel, 4);
    EXPECT_EQ(MConstants::CurrentLevelNumber, 4);
    EXPECT_EQ(Record().CurrentEnvironment, 1);
    EXPECT_EQ(events().back(), (Event{"level_start", {{"level_index", "4"}}}));
    EXPECT_EQ(Menu().currentMenuName, MenuNames::ENVIORNMENT_SELECTION) << "not within the tap";
    Frames(1);
    EXPECT_EQ(Menu().currentMenuName, MenuNames::VEHICLE_MENU);
}

// Through the facade: a provider with a video ready puts the video badge on the next
// level, and its completed video makes the dispatch open that level here.
TEST_F(SelectionTest, VideoUnlockStepsBothNumbersAndRedrawsTheButtons) {
    // Attached before the menu starts and after the fixture's constructor, which detaches any
    // provider. The test keeps its own share of it to finish the video later.
    auto provider = std::make_shared<TestAdProvider>();
    AdsManager::AttachProvider(provider);
    StartMenu();
    Record().LastUnlockedLevel = 5;
    // Behind the last open level on purpose: the reward moves each number by one, 5 to 6 and 3 to
    // 4, rather than jumping to the level just opened.
    Record().currentSelectLevel = 3;
    OpenLevelPage();
    EXPECT_TRUE(Badge(6, "VideoLock"));
    EXPECT_FALSE(Badge(6, "Lock"));
    EXPECT_TRUE(Badge(7, "Lock")) << "only the next level is offered";
    Tap("Canvas/Pages/EnvironmentSelection/Levels/Level_6");
    Tap("Canvas/Popups/LevelUnlock/Window/Watch");
    // Marks the coming reward as a level unlock; the success callback at the end, with the flag
    // off, shows the congratulations instead.
    EXPECT_TRUE(AdsManager::isUnLockLevel);
    EXPECT_EQ(provider->requests(), 1);
    EXPECT_TRUE(Shown(S::LEVEL_UNLOCK_POPUP)) << "the popup stays until closed";

    // The reward is handled inside this call: no frame runs before the record and the badges are
    // checked.
    ASSERT_TRUE(provider->Finish(true));
    EXPECT_EQ(Record().LastUnlockedLevel, 6);
    EXPECT_EQ(Record().currentSelectLevel, 4);
    EXPECT_EQ(MConstants::CurrentLevelNumber, 4);
    EXPECT_FALSE(Badge(6, "Lock"));
    EXPECT_FALSE(Badge(6, "VideoLock"));
    EXPECT_TRUE(Badge(4, "LevelButtonCurrent"));
    EXPECT_TRUE(Badge(7, "VideoLock"));
    PlayerDataController::Instance->Load();
    EXPECT_EQ(Record().LastUnlockedLevel, 6) << "saved";

    // A garage's free gold clears the flag; the next success is the congratulations.
    Menu().CloseSubMenu();
    AdsManager::isUnLockLevel = false;
    // Stands for another finished video. It must leave the last open level at 6.
    AdsManager::instance->admobRewardedAdCallBack(true);
    EXPECT_TRUE(Shown(S::CONGRATS_POPUP));
    EXPECT_EQ(Record().LastUnlockedLevel, 6);
}

// A record saved by an older game after the last level was won points one past it; the
// ride-at-once buttons must still start a race that exists.
TEST_F(SelectionTest, ARecordPastTheLastLevelRidesTheLastOne) {
    StartMenu();
    Record().LastUnlockedLevel = 16;
    Record().currentSelectLevel = 16;
    OpenLevelPage();
    // Levels end at 15, so opening the page brings 16 down to 15 for the race.
    EXPECT_EQ(MConstants::CurrentLevelNumber, 15);
    // The first environment has no lock, so its tap starts the race without a popup.
    Tap("Canvas/Pages/EnvironmentSelection/Environments/Environment_1");
    Frames(eng::SceneManager::async_frames + 1);
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0].level, 15);
}

// Without a provider the facade plays nothing; Watch then asks the host for its video
// (as free gold does), and the host's reward opens the level and closes the popup.
TEST_F(SelectionTest, WatchWithoutAProviderPlaysTheHostsVideo) {
    StartMenu();
    // Tells the menu that the host has ads. A posted message is handled in the next frame, hence
    // the Frames(1).
    queue->post(UIScene::BridgeObject, "SetAdTagToTrue", "");
    Frames(1);
    Record().LastUnlockedLevel = 5;
    // Selected and last open level are the same here, so the reward takes both to 6 and level 6
    // becomes the current one.
    Record().currentSelectLevel = 5;
    OpenLevelPage();
    Tap("Canvas/Pages/EnvironmentSelection/Levels/Level_6");
    Tap("Canvas/Popups/LevelUnlock/Window/Watch");
    EXPECT_EQ(host->count("ADShowReward"), 1u);
    EXPECT_EQ(Record().LastUnlockedLevel, 5) << "waits for the video";
    queue->post(UIScene::BridgeObject, "ReceiveRewardFromAndroid", "Reward");
    Frames(1);
    EXPECT_EQ(Record().LastUnlockedLevel, 6);
    EXPECT_TRUE(Badge(6, "LevelButtonCurrent"));
    EXPECT_FALSE(Shown(S::LEVEL_UNLOCK_POPUP));
    PlayerDataController::Instance->Load();
    EXPECT_EQ(Record().LastUnlockedLevel, 6) << "saved";
}

TEST_F(SelectionTest, LockedEnvironmentIsOfferedOrShortOfGold) {
    StartMenu();
    OpenLevelPage();
    // Index 1 is Environment_2, as the list counts from 0.
    const std::int32_t price = (*Record().envioronmentList)[1].UnlockPrice;
    EXPECT_EQ(LabelText("Canvas/Pages/EnvironmentSelection/Environments/Environment_2/"
                        "LockOverlay/Price"),
              std::to_string(price));
    EXPECT_FALSE(Object("Canvas/Pages/EnvironmentSelection/Environments/Environment_1/"
                        "LockOverlay")
                     ->active_self());

    Record().PlayerGold = price - 500;
    // Left set as if by an earlier car purchase; the environment's tap has to clear it.
    OutOfCashMenu::isCarBuy = true;
    Tap("Canvas/Pages/EnvironmentSelection/Environments/Environment_2");
    EXPECT_TRUE(Shown(S::OUT_OF_CASH));
    EXPECT_FALSE(OutOfCashMenu::isCarBuy);
    EXPECT_EQ(LabelText("Canvas/Popups/OutOfCash/Window/Required"), "500");
    EXPECT_EQ(LabelText("Canvas/Popups/OutOfCash/Window/Total"), std::to_string(price - 500));

    // Exactly the price is enough: the unlock popup opens instead of the shortfall.
    Record().PlayerGold = price;
    Tap("Canvas/Pages/EnvironmentSelection/Environments/Environment_2");
    EXPECT_TRUE(Shown(S::ENV_UNLOCK_POPUP));
    EXPECT_EQ(LabelText("Canvas/Popups/EnvironmentUnlock/Window/Price"), std::to_string(price));
    EXPECT_TRUE(races.empty());
    EXPECT_TRUE(events().empty()) << "no event while the environment is locked";
}

TEST_F(SelectionTest, BuyingAnEnvironmentSavesLoadsItThenReportsInOrder) {
    StartMenu();
    OpenLevelPage();
    const std::int32_t price = (*Record().envioronmentList)[1].UnlockPrice;
    // The 7 over the price is what must remain, in the record and on the top bar.
    Record().PlayerGold = price + 7;
    Tap("Canvas/Pages/EnvironmentSelection/Environments/Environment_2");
    // Pressed between frames: the race scene replaces the menu at the end of the next one.
    Find<eng::Button>("Canvas/Popups/EnvironmentUnlock/Window/Buy")->click();
    // No frame has run since the click, so these checks show that paying, unlocking, redrawing the
    // gold and both events happen within it.
    EXPECT_EQ(Record().PlayerGold, 7);
    EXPECT_FALSE((*Record().envioronmentList)[1].isLocked);
    EXPECT_EQ(LabelText("Canvas/TopBar/Gold"), "7");
    EXPECT_TRUE(Shown(S::LOADING));
    EXPECT_EQ(events(), (std::vector<Event>{{"SelectEnviroment", {{"Enviroment", "2"}}},
                                            {"UnlockEnviroment", {{"Enviroment", "2"}}}}));
    // One frame is enough here, unlike the loads above that wait for async_frames.
    Frames(1);
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0].scene, MConstants::Env_2);
    PlayerDataController::Instance->Load();
    EXPECT_FALSE((*Record().envioronmentList)[1].isLocked) << "saved before the load";
}

} // namespace
} // namespace menus_test
