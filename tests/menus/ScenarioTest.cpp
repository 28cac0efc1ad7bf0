// Whole paths through the real menu scene, as a player taps them.
#include "MenuFixture.h"

#include "engine/app/DesktopHostDriver.h"
#include "engine/app/DesktopJavaHost.h"
#include "engine/app/NullJavaHost.h"

namespace menus_test {
namespace {

class ScenarioTest : public MenuFixture {};

// Checks the exact list of events too, so one sent by the garage's Play or by the loading popup
// would fail it.
TEST_F(ScenarioTest, FromTheMainPageToLevelFourInTheRaceScene) {
    StartMenu();
    // Levels 1 to 5 are open, so Level_4 can be chosen.
    Record().LastUnlockedLevel = 5;
    Tap("Canvas/Pages/MainMenu/Play");
    Tap("Canvas/Pages/ModeSelection/LevelMode");
    Tap("Canvas/Pages/EnvironmentSelection/Levels/Level_4");
    // The tap's own frame records the level; the garage opens on the one after.
    Frames(1);
    ASSERT_EQ(Menu().currentMenuName, MenuNames::VEHICLE_MENU);
    Tap("Canvas/Pages/VehicleMenu/Garage/Side/Play");
    EXPECT_TRUE(Shown(SubMenuNames::LOADING));
    // This load is spread over async_frames frames; the extra one lets the race scene be built.
    Frames(eng::SceneManager::async_frames + 1);

    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0].scene, "Sky_Parking_Levels");
    EXPECT_EQ(races[0].level, 4);
    EXPECT_EQ(races[0].mode, MConstants::GAME_MODES::LEVEL);
    EXPECT_EQ(races[0].vehicle, 1);
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"MainMenuPlay", "SelectMode", "level_start"}));
    EXPECT_FALSE(MainMenuManager::Instance) << "the menu scene is gone";
}

// The garage's free gold through the bridge, with each kind of host the game runs with.
TEST_F(ScenarioTest, GarageFreeGoldWithEachHost) {
    enum class Kind { Desktop, Recording, None };
    for (Kind kind : {Kind::Desktop, Kind::Recording, Kind::None}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // AdTag is static: left true by an earlier host, it would break the check for the host
        // that is None.
        ResetClassWideValues();
        // Stays null for Recording, which makes StartWorld create the recording host and set
        // `host`.
        std::unique_ptr<eng::JavaHost> java_host;
        if (kind == Kind::Desktop) {
            eng::DesktopHostDef def;
            def.log = [](std::string_view) {};
            java_host = std::make_unique<eng::DesktopJavaHost>(def);
        } else if (kind == Kind::None) {
            java_host = std::make_unique<eng::NullJavaHost>();
        }
        StartWorld(std::move(java_host));
        if (kind == Kind::Desktop) {
            world->add_system<eng::DesktopHostDriver>();
        }
        StartMenu();
        Frames(2); // the desktop host announces itself
        // The recording host answers nothing by itself, so the test posts the host's messages,
        // here and for the reward below.
        if (kind == Kind::Recording) {
            queue->post(UIScene::BridgeObject, "SetAdTagToTrue", "");
            Frames(1);
        }
        EXPECT_EQ(AdEmpty::AdTag, kind != Kind::None);
        const std::int32_t gold = Record().PlayerGold;

        Menu().showMenu(MenuNames::VEHICLE_MENU);
        Tap("Canvas/Pages/VehicleMenu/Garage/Side/FreeGold");
        if (kind == Kind::Recording) {
            EXPECT_EQ(host->count("ADShowReward"), 1u);
            EXPECT_EQ(Record().PlayerGold, gold) << "waits for the host";
            queue->post(UIScene::BridgeObject, "ReceiveRewardFromAndroid", "Reward");
            Frames(1);
        } else if (kind == Kind::Desktop) {
            EXPECT_EQ(Record().PlayerGold, gold) << "the video plays first";
            // Long enough for the desktop host's video to end and pay. With no host neither branch
            // runs, as the gold is already there after the tap.
            Seconds(3.2f);
        }
        EXPECT_EQ(Record().PlayerGold, gold + 1000);
        EXPECT_EQ(LabelText("Canvas/TopBar/Gold"), std::to_string(gold + 1000));
        EXPECT_EQ(events().back(), (Event{"ShowRewardedAdd", {{"Positon", "Garage"}}}));
        // Reads the file back; without this the check would pass on the value in memory alone.
        PlayerDataController::Instance->Load();
        EXPECT_EQ(Record().PlayerGold, gold + 1000) << "saved";

        // Close the world before deleting its data, so the next host starts from a new record
        // instead of this one's gold.
        world.reset();
        std::filesystem::remove_all(root / "data");
    }
}

} // namespace
} // namespace menus_test
