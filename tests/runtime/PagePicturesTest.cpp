// Every page and popup of the menu, and the race's own screens, drawn as the player sees
// them (page-*.png beside the tests, for a look): none is blank, no text leaves its box at
// a desktop's, a wide phone's and a small window's size, and where a page shows the
// chosen bicycle, it is in the picture and clear of the page's buttons.
#include "engine/ui/UiFocus.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/UIScene.h"
#include "game/progress/MConstants.h"
#include "game/race/HudMenuManager.h"
#include "game/race/PauseMenuManager.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceSceneBuilder.h"
#include "game/race/ReadyToGO.h"
#include "game/race/ReviveMenuManager.h"
#include "packages/bicycle/RiderAnimation.h"
#include "tests/race/RaceFixture.h"
#include "tests/runtime/PictureChecks.h"

#include <gtest/gtest.h>

namespace {

using rbtest::Picture;

const glm::vec2 kSizes[] = {{1280, 720}, {1560, 720}, {800, 600}};

class PagePictures : public ::testing::Test {
protected:
    rbtest::GameScreen screen;
    void SetUp() override {
        race_test::ResetRunState();
        std::string why;
        // One folder a test: ctest runs them side by side.
        if (!screen.open(std::filesystem::path(RB_BINARY_DIR) / "page-pictures-test" /
                             testing::UnitTest::GetInstance()->current_test_info()->name(),
                         why)) {
            GTEST_SKIP() << why;
        }
    }
    void TearDown() override { race_test::ResetRunState(); }

    // The screen as it is now: written out as page-<name>.png, not blank, and every text
    // in its box at each size.
    void Check(const std::string& name) {
        SCOPED_TRACE(name);
        const Picture shot = Picture::of(screen, 1280, 720);
        ASSERT_TRUE(shot.ok());
        shot.save("page-" + name + ".png");
        EXPECT_GT(shot.colours(), 12) << "a blank page";
        for (glm::vec2 size : kSizes) {
            for (const std::string& problem :
                 rbtest::TextsOutOfTheirBoxes(*screen.world, screen.renderer->font(), size)) {
                ADD_FAILURE() << "at " << size.x << "x" << size.y << ": " << problem;
            }
        }
    }

    // The bicycle shown with its rider (the showcase's, the garage's): in the picture
    // and no widget over it.
    void CheckBicycleInView(const std::string& page) {
        const pkg::RiderAnimation* rider = nullptr;
        for (const pkg::RiderAnimation* r : screen.world->find_components<pkg::RiderAnimation>()) {
            rider = r->is_active_and_enabled() ? r : rider;
        }
        ASSERT_TRUE(rider && rider->transform().parent()) << page << ": no bicycle shown";
        const rbtest::BicycleShown seen =
            ShowBicycle(screen, rider->transform().parent()->game_object(), 640, 360);
        for (const auto& [what, shown] :
             {std::pair{"rider", seen.rider}, std::pair{"bicycle", seen.bicycle}}) {
            EXPECT_GT(shown.points, 640 * 360 / 400) << page << ": too little of the " << what;
            EXPECT_LT(shown.covered, shown.points / 20)
                << page << ": the " << what << " under the page's widgets";
            EXPECT_TRUE(shown.min.x > 0 && shown.min.y > 0 && shown.max.x < 639 &&
                        shown.max.y < 359)
                << page << ": the " << what << " cut by the picture's edge";
        }
    }
};

TEST_F(PagePictures, EveryMenuPageAndPopup) {
    eng::World& world = *screen.world;
    world.scenes().load(UIScene::Name);
    screen.frames(40);
    MainMenuManager& menu = *MainMenuManager::Instance.get();
    const std::pair<MenuNames, const char*> pages[] = {
        {MenuNames::MAIN_MENU, "main"},
        {MenuNames::MODE_SELCT_MENU, "mode"},
        {MenuNames::ENVIORNMENT_SELECTION, "levels"},
        {MenuNames::VEHICLE_MENU, "garage"},
    };
    for (const auto& [page, name] : pages) {
        menu.showMenu(page);
        screen.frames(30); // the page fades in
        Check(name);
        if (page == MenuNames::MAIN_MENU || page == MenuNames::VEHICLE_MENU) {
            CheckBicycleInView(name);
        }
    }
    // Every popup, over the page that opens most of them.
    menu.showMenu(MenuNames::MAIN_MENU);
    const std::pair<SubMenuNames, const char*> popups[] = {
        {SubMenuNames::SETTING_MENU, "settings"},
        {SubMenuNames::CAR_UNLOCK_POPUP, "buy-bicycle"},
        {SubMenuNames::CAR_UPGRADE_POPUP, "upgrade-bicycle"},
        {SubMenuNames::OUT_OF_CASH, "out-of-cash"},
        {SubMenuNames::ENV_UNLOCK_POPUP, "buy-environment"},
        {SubMenuNames::LOADING, "loading"},
        {SubMenuNames::CONGRATS_POPUP, "congrats"},
        {SubMenuNames::FREE_GOLD_POPUP, "free-gold"},
        {SubMenuNames::LEVEL_UP, "rank-up"},
        {SubMenuNames::LEVEL_UNLOCK_POPUP, "unlock-level"},
        {SubMenuNames::NO_VIDEO_POPUP, "no-video"},
        {SubMenuNames::VIEW_AD, "view-ad"},
        {SubMenuNames::SCORES, "scores"},
        {SubMenuNames::CONTROLS, "controls"},
    };
    for (const auto& [popup, name] : popups) {
        menu.showSubMenu(popup);
        screen.frames(30);
        Check(name);
        menu.CloseSubMenu();
    }
}

TEST_F(PagePictures, EveryScreenOfTheRace) {
    eng::World& world = *screen.world;
    auto open_race = [&] {
        MConstants::CurrentLevelNumber = 1;
        MConstants::isGameOver = false;
        world.scenes().load(RaceSceneBuilder::SceneName);
        screen.frames(70); // the mission panel grows in
    };
    auto start = [&] {
        world.find_component<ReadyToGO>()->StartGame();
        screen.frames(30);
    };
    open_race();
    Check("race-mission");
    start();
    Check("race");
    HudMenuManager& hud = *HudMenuManager::instance.get();
    hud.reviveMenu->set_active(true);
    screen.frames(30);
    Check("race-revive");
    hud.reviveMenu->get_component<ReviveMenuManager>()->NoRevive();
    screen.frames(2);
    PlayerSpawner::instance->PauseGame();
    screen.frames(30);
    Check("race-pause");
    world.find_component<PauseMenuManager>()->Resume();
    screen.frames(2);
    // The results of a race lost, then of one won, each over a race of its own.
    for (const bool won : {false, true}) {
        if (won) {
            open_race();
            start();
        }
        MConstants::isPlayerWin = won;
        HudMenuManager::instance->GameOverByNoRevive();
        screen.frames(60 * 3); // the window grows in, then the stars are set one by one
        Check(won ? "results-won" : "results-lost");
    }
}

} // namespace
