#include "MenuFixture.h"

#include "engine/input/ScreenMode.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/UiLayout.h"
#include "game/menus/CongratsPopup.h"
#include "game/menus/LevelUpMenuManager.h"
#include "game/menus/SettingMenuManger.h"
#include "game/progress/BestTimesController.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/GhostFile.h"
#include "game/progress/PlayerOptionsController.h"
#include "game/rider/ControlBindingsController.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace menus_test {
namespace {

using S = SubMenuNames;

class PopupsTest : public MenuFixture {
protected:
    SettingMenuManger& Settings() { return *Find<SettingMenuManger>("Canvas/Popups/Settings"); }
    std::string Sprite(const char* button) {
        return Find<eng::Image>(std::string("Canvas/Popups/Settings/Window/") + button)->sprite;
    }
    std::filesystem::file_time_type Saved() {
        return std::filesystem::last_write_time(root / "data" / "GameState.Gd");
    }
};

TEST_F(PopupsTest, ControlSchemeTable) {
    StartMenu();
    struct Row {
        int index;
        const char* chosen; // the button whose picture shows chosen, or none
        bool tilt, wheel;
        std::int32_t selected;
        const char* event; // ControllerType sent, or none
    };
    const Row rows[] = {
        {1, "Tilt", true, false, 1, "Tilt"},
        {0, "Buttons", false, false, 0, "Buttons"},
        {2, "Steering", false, true, 2, "Steering"},
        // Not a scheme: pictures, switches and record stay as the row above left them.
        {5, "Steering", false, true, 2, nullptr},
        {-1, "Steering", false, true, 2, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        const std::size_t before = events().size();
        Record().PlayerGold += 1; // a change only a save puts into the file
        Settings().ChangeController(row.index);
        for (const char* button : {"Buttons", "Tilt", "Steering"}) {
            const bool chosen = std::string(button) == row.chosen;
            EXPECT_EQ(Sprite(button),
                      std::string("ui/control_") + button + (chosen ? "_chosen" : ""));
        }
        EXPECT_EQ(pkg::CarSettings::useAccelerometerForSteering, row.tilt);
        EXPECT_EQ(pkg::CarSettings::useSteeringWheelForSteering, row.wheel);
        EXPECT_EQ(Record().SelectedControl, row.selected);
        if (row.event) {
            EXPECT_EQ(EventsSince(before),
                      (std::vector<Event>{{"ChangeController", {{"ControllerType", row.event}}}}));
        } else {
            EXPECT_TRUE(EventsSince(before).empty());
        }
        const std::int32_t gold = Record().PlayerGold;
        PlayerDataController::Instance->Load();
        EXPECT_EQ(Record().PlayerGold, gold) << "saved in every case";
    }
}

TEST_F(PopupsTest, OpeningSettingsReappliesTheStoredChoicesAndSyncsTheSoundSwitch) {
    StartMenu();
    Record().SelectedControl = 1;
    Record().isSoundOn = false;
    Tap("Canvas/Pages/MainMenu/Settings");
    EXPECT_EQ(Sprite("Tilt"), "ui/control_Tilt_chosen");
    EXPECT_TRUE(pkg::CarSettings::useAccelerometerForSteering);
    EXPECT_EQ(events().back(), (Event{"ChangeController", {{"ControllerType", "Tilt"}}}));
    EXPECT_FALSE(Settings().toggleSound->is_on()) << "the switch follows the record";
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);

    ui->tap(*Settings().toggleSound);
    Frames(1);
    EXPECT_TRUE(Record().isSoundOn);
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
    PlayerDataController::Instance->Load();
    EXPECT_TRUE(Record().isSoundOn) << "saved";
}

TEST_F(PopupsTest, FullScreenSwitchShowsOnlyWithAWindowAndFollowsItsMode) {
    StartWorld();
    auto& mode = world->add_system<eng::ScreenMode>();
    StartMenu();
    const std::string path = "Canvas/Popups/Settings/Window/FullScreen";
    Tap("Canvas/Pages/MainMenu/Settings");
    auto* full = Find<eng::Toggle>(path);
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->game_object().active_self()) << "no window, nothing to switch";

    mode.report(false); // a window appears, as the desktop backend reports it
    Frames(1);
    ASSERT_TRUE(full->game_object().active_self());
    EXPECT_FALSE(full->is_on());

    ui->tap(*full);
    Frames(1);
    EXPECT_EQ(mode.take_request(), std::optional<bool>(true));
    EXPECT_TRUE(full->is_on()) << "shows what was asked for until the window reports";
    mode.report(true);
    Frames(1);
    EXPECT_TRUE(full->is_on());

    mode.report(false); // F11 took the window back out of fullscreen
    Frames(1);
    EXPECT_FALSE(full->is_on());
    EXPECT_EQ(mode.take_request(), std::nullopt) << "following the window asks for nothing";
}

// A replay plays the screen of its recording, window or not, so the settings page is the
// same windowed and headless: the switch shows when the recording had a window, a tap on
// it is carried out at once, and the replaying window's own reports change nothing.
TEST_F(PopupsTest, FullScreenSwitchPlaysBackTheRecordedScreen) {
    struct Case {
        const char* recorded;
        bool window, fullscreen;
    };
    for (const Case c : {Case{"no window", false, false}, Case{"a window", true, false},
                         Case{"full screen", true, true}}) {
        SCOPED_TRACE(c.recorded);
        StartWorld();
        auto& mode = world->add_system<eng::ScreenMode>();
        mode.play_back(c.window, c.fullscreen);
        StartMenu();
        Tap("Canvas/Pages/MainMenu/Settings");
        auto* full = Find<eng::Toggle>("Canvas/Popups/Settings/Window/FullScreen");
        ASSERT_NE(full, nullptr);
        mode.report(!c.fullscreen); // the replaying window is not the recorded one
        Frames(1);
        EXPECT_EQ(full->game_object().active_self(), c.window);
        if (!c.window) {
            continue;
        }
        EXPECT_EQ(full->is_on(), c.fullscreen);
        ui->tap(*full);
        Frames(1);
        EXPECT_EQ(mode.fullscreen(), !c.fullscreen);
        EXPECT_EQ(full->is_on(), !c.fullscreen);
        EXPECT_EQ(mode.take_request(), std::nullopt) << "the window is not asked";
    }
}

// Points enough for two ranks give one rank a popup: collecting the first asks for the
// popup again at the next menu, collecting the last asks for nothing.
TEST_F(PopupsTest, CollectingARankUpWithAnotherRankDueAsksForTheNextPopup) {
    StartMenu();
    Record().Rank = 1;
    Record().xpoints = DefaultGameData::RankXp[2]; // rank 3 earned
    for (const bool again : {true, false}) {
        MainMenuManager::isRankUp = false;
        Menu().showSubMenu(S::LEVEL_UP);
        Tap("Canvas/Popups/LevelUp/Window/Collect");
        EXPECT_EQ(MainMenuManager::isRankUp, again) << "rank " << Record().Rank;
    }
    EXPECT_EQ(Record().Rank, 3);
}

// The main page's Scores opens a row per level with its stars, best time and ghost's time;
// it reads them when it opens, so a newer time shows the next time.
TEST_F(PopupsTest, ScoresShowEachLevelsStarsAndBestTime) {
    StartMenu();
    BestTimesController::today = [] { return std::string("2026-12-26"); };
    BestTimesController& times = world->create("BestTimes").add_component<BestTimesController>();
    Record().StarsList->Set(2, 2);
    times.RecordWin(3, 41.244);
    GhostRun ghost;
    for (int i = 0; i < 2062; ++i) {
        ghost.Add(
            {glm::vec3(0.0f, 0.0f, 0.1f * static_cast<float>(i)), glm::quat(1, 0, 0, 0), 0.0f});
    }
    ASSERT_TRUE(GhostFile::Save(*world, 3, ghost));
    Tap("Canvas/Pages/MainMenu/Leaderboard");
    EXPECT_TRUE(Shown(S::SCORES));
    const std::string window = "Canvas/Popups/Scores/Window/";
    EXPECT_EQ(LabelText(window + "Level3"),
              "Level  3     2 / 3 stars     best 41.24 s     ghost 41.24 s");
    EXPECT_EQ(LabelText(window + "Level15"), "Level 15     0 / 3 stars     best --     ghost --");
    Menu().CloseSubMenu();
    times.RecordWin(3, 39.0);
    Tap("Canvas/Pages/MainMenu/Leaderboard");
    EXPECT_EQ(LabelText(window + "Level3"),
              "Level  3     2 / 3 stars     best 39.00 s     ghost 41.24 s");
}

// The settings' ghost switch shows the player's choice and keeps a change of it.
TEST_F(PopupsTest, TheGhostSwitchKeepsThePlayersChoice) {
    StartMenu();
    auto& options = world->create("Options").add_component<PlayerOptionsController>();
    Menu().showSubMenu(S::SETTING_MENU);
    auto* ghost = Find<eng::Toggle>("Canvas/Popups/Settings/Window/Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->is_on());
    ghost->set_is_on(false);
    Frames(1);
    EXPECT_FALSE(options.options.ghost);
    EXPECT_TRUE(fs::exists(options.FilePath()));
}

// The settings' interface size steps through the sizes offered, applies each at once to
// the layout (the settings page itself grows) and keeps it; the ends hold.
TEST_F(PopupsTest, TheInterfaceSizeStepsAppliesAtOnceAndIsKept) {
    StartMenu();
    auto& scale = world->add_system<eng::InterfaceScale>();
    auto& options = world->create("Options").add_component<PlayerOptionsController>();
    Menu().showSubMenu(S::SETTING_MENU);
    Frames(1);
    const std::string window = "Canvas/Popups/Settings/Window/";
    EXPECT_EQ(LabelText(window + "InterfaceSize"), "Interface size 100 %");
    const auto closeHeight = [&] {
        return eng::UiLayout::compute(*world, {1280.0f, 720.0f})
            .find(*Object(window + "Close"))
            ->rect.size()
            .y;
    };
    const float plain = closeHeight();
    Tap(window + "InterfaceLarger");
    EXPECT_EQ(LabelText(window + "InterfaceSize"), "Interface size 110 %");
    EXPECT_FLOAT_EQ(scale.scale(), 1.1f);
    EXPECT_FLOAT_EQ(closeHeight(), plain * 1.1f);
    Tap(window + "InterfaceLarger");
    Tap(window + "InterfaceLarger");
    EXPECT_EQ(LabelText(window + "InterfaceSize"), "Interface size 125 %") << "the end holds";
    EXPECT_EQ(options.options.interface_scale, 125);
    std::ifstream file(options.FilePath());
    const std::string kept(std::istreambuf_iterator<char>(file), {});
    EXPECT_NE(kept.find("interface_scale = 125\n"), std::string::npos) << kept;
    for (int i = 0; i < 5; ++i) {
        Tap(window + "InterfaceSmaller");
    }
    EXPECT_EQ(LabelText(window + "InterfaceSize"), "Interface size 80 %");
    EXPECT_FLOAT_EQ(scale.scale(), 0.8f);
}

// The controls page: a row waits for the next key or controller button, which becomes that
// action's; Escape (the back key) stops the wait and Defaults puts the keys and buttons back.
// Each change is written at once.
TEST_F(PopupsTest, TheControlsPageBindsTheNextKeyPressed) {
    StartMenu();
    auto& store = world->create("Controls").add_component<ControlBindingsController>();
    Menu().showSubMenu(S::SETTING_MENU);
    Tap("Canvas/Popups/Settings/Window/Controls");
    ASSERT_TRUE(Shown(S::CONTROLS));
    const std::string window = "Canvas/Popups/Controls/Window/";
    EXPECT_EQ(LabelText(window + "pedal/Label"), "Pedal: W / Up\nRight trigger");
    Tap(window + "pedal");
    EXPECT_EQ(LabelText(window + "pedal/Label"), "Pedal: press a key\nor a button");
    input->press(eng::Key::I);
    Frames(1);
    input->release(eng::Key::I);
    Frames(1);
    EXPECT_EQ(LabelText(window + "pedal/Label"), "Pedal: I / W\nRight trigger");
    EXPECT_EQ(store.bindings.Shown(ControlBindings::Action::Pedal), "I / W");
    ASSERT_TRUE(fs::exists(store.FilePath()));

    // A button pressed while a row waits becomes its button, taken from the stunt; the
    // pad's A (the interface's confirm) is passed over.
    Tap(window + "camera");
    for (const eng::PadButton b : {eng::PadButton::A, eng::PadButton::X}) {
        input->press(b);
        Frames(1);
        input->release(b);
        Frames(1);
    }
    EXPECT_EQ(LabelText(window + "camera/Label"), "Camera: C\nX");
    EXPECT_EQ(LabelText(window + "stunt/Label"), "Stunt: 2\n-");
    std::ifstream written(store.FilePath());
    const std::string text{std::istreambuf_iterator<char>(written), {}};
    EXPECT_EQ(ControlBindings::Parse(text).bindings, store.bindings) << "kept at once";

    Tap(window + "reset");
    Back(); // Escape is the back key: no key is taken, and the page closes
    EXPECT_FALSE(Shown(S::CONTROLS));
    Menu().showSubMenu(S::CONTROLS);
    EXPECT_EQ(LabelText(window + "reset/Label"), "Reset: R\nY");
    Tap(window + "Defaults");
    EXPECT_EQ(LabelText(window + "pedal/Label"), "Pedal: W / Up\nRight trigger");
    EXPECT_EQ(LabelText(window + "stunt/Label"), "Stunt: 2\nX");
}

TEST_F(PopupsTest, RewardPopupsShowAndPayTheirReward) {
    StartMenu();
    Record().Rank = 3;
    Record().PlayerGold = 100;
    Menu().showSubMenu(S::LEVEL_UP);
    const std::string shown_gold = LabelText("Canvas/TopBar/Gold");
    EXPECT_EQ(LabelText("Canvas/Popups/LevelUp/Window/Rank"), "4");
    EXPECT_EQ(LabelText("Canvas/Popups/LevelUp/Window/Reward"), "50");
    Tap("Canvas/Popups/LevelUp/Window/Collect");
    EXPECT_EQ(Record().Rank, 4);
    EXPECT_EQ(Record().PlayerGold, 150);
    EXPECT_FALSE(Menu().isSubMenuVisible);
    EXPECT_EQ(LabelText("Canvas/TopBar/Gold"), shown_gold) << "not redrawn by the popup";

    Menu().showSubMenu(S::CONGRATS_POPUP);
    EXPECT_EQ(LabelText("Canvas/Popups/Congrats/Window/Reward"), "200");
    Tap("Canvas/Popups/Congrats/Window/Collect");
    EXPECT_EQ(Record().PlayerGold, 350);
    PlayerDataController::Instance->Load();
    EXPECT_EQ(Record().PlayerGold, 350);
    EXPECT_EQ(Record().Rank, 4);
}

// The out-of-money popup shows the money and the shortfall of what was tapped last: an
// upgrade is paid in cash, a vehicle or an environment in gold.
TEST_F(PopupsTest, OutOfMoneyShowsTheKindAndShortfallOfWhatWasTapped) {
    StartMenu();
    const std::string popup = "Canvas/Popups/OutOfCash/Window/";
    const std::string garage = "Canvas/Pages/VehicleMenu/Garage/Side/";
    PlayerCar& first = (*Record().CarsList)[0];
    Menu().showMenu(MenuNames::VEHICLE_MENU);
    // A new player spends the starting cash on one upgrade, then taps Upgrade again.
    Record().PlayerGold = 500;
    Record().PlayerCash = first.UpgradePrice + 120;
    Tap(garage + "Upgrade");
    Tap("Canvas/Popups/CarUpgrade/Window/Confirm");
    ASSERT_EQ(Record().PlayerCash, 120);
    Tap(garage + "Upgrade");
    ASSERT_TRUE(Shown(S::OUT_OF_CASH));
    EXPECT_EQ(LabelText(popup + "Title"), "Not enough cash");
    EXPECT_EQ(LabelText(popup + "Total"), "120");
    EXPECT_EQ(LabelText(popup + "Required"), std::to_string(first.UpgradePrice - 120));
    Tap(popup + "Close");

    // Then a locked bicycle's unlock, in gold.
    Record().CurrentSelectedVehicle = 2;
    (*Record().CarsList)[1].UnlockPrice = 1000;
    Record().PlayerGold = 300;
    Menu().openCarUnlockPopup();
    EXPECT_EQ(LabelText(popup + "Title"), "Not enough gold");
    EXPECT_EQ(LabelText(popup + "Required"), "700");
    EXPECT_EQ(LabelText(popup + "Total"), "300");

    // And the upgrade again: cash, whatever was armed before it.
    Record().CurrentSelectedVehicle = 1;
    Menu().openCarUpGradePopup();
    EXPECT_EQ(LabelText(popup + "Title"), "Not enough cash");
    EXPECT_EQ(LabelText(popup + "Total"), "120");
}

// Every popup that something opens is reached through a button of the scene, and every
// popup with a close button closes through it.
TEST_F(PopupsTest, EveryPopupIsReachableAndCloses) {
    StartMenu();
    Record().PlayerGold = 0;
    Record().PlayerCash = 0;
    Record().LastUnlockedLevel = 5;
    struct Route {
        S popup;
        std::vector<std::string> taps;
        const char* close; // path of its close button, or none
    };
    const std::string garage = "Canvas/Pages/VehicleMenu/Garage/Side/";
    const std::vector<Route> routes{
        {S::SETTING_MENU, {"Canvas/Pages/MainMenu/Settings"}, "Settings/Window/Close"},
        {S::FREE_GOLD_POPUP, {"Canvas/Pages/MainMenu/FreeGold"}, "FreeGold/Window/Close"},
        {S::OUT_OF_CASH, {garage + "Upgrade"}, "OutOfCash/Window/Close"},
        {S::LEVEL_UNLOCK_POPUP,
         {"Canvas/Pages/EnvironmentSelection/Levels/Level_6"},
         "LevelUnlock/Window/Close"},
        {S::ENV_UNLOCK_POPUP,
         {"Canvas/Pages/EnvironmentSelection/Environments/Environment_3"},
         "EnvironmentUnlock/Window/Close"},
        {S::CAR_UPGRADE_POPUP, {garage + "Upgrade"}, "CarUpgrade/Window/Close"},
        {S::CAR_UNLOCK_POPUP,
         {"Canvas/Pages/VehicleMenu/Garage/Next", garage + "Buy"},
         "CarUnlock/Window/Close"},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(static_cast<int>(route.popup));
        if (route.popup == S::ENV_UNLOCK_POPUP) {
            Record().PlayerGold = 1000000;
        }
        if (route.popup == S::CAR_UPGRADE_POPUP) {
            Record().PlayerCash = 1000000;
        }
        const bool garage_route = route.taps.front().find("VehicleMenu") != std::string::npos;
        const bool level_route =
            route.taps.front().find("EnvironmentSelection") != std::string::npos;
        if (garage_route) {
            Menu().showMenu(MenuNames::VEHICLE_MENU);
        } else if (level_route) {
            Menu().showMenu(MenuNames::ENVIORNMENT_SELECTION);
        } else {
            Menu().showMenu(MenuNames::MAIN_MENU);
        }
        for (const std::string& tap : route.taps) {
            Tap(tap);
        }
        Seconds(1.6f); // past the garage's browse lock
        EXPECT_TRUE(Shown(route.popup));
        Tap(std::string("Canvas/Popups/") + route.close);
        EXPECT_FALSE(Shown(route.popup));
        EXPECT_FALSE(Menu().isSubMenuVisible);
    }
}

} // namespace
} // namespace menus_test
