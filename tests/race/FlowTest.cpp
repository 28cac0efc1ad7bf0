/*
 * Takes one race through its states, from the mission panel to riding, paused, the revive prompt
 * and the results, and checks what each change does to the panels, the clock, the time scale, the
 * sound and the logged events. The levels are small ones parsed from text here. Each test calls
 * Open() first, then clicks buttons by name or calls the spawner and HUD managers directly. The
 * state read back is shared: flags in MConstants, manager instances, the listener's volume and the
 * player's record. A test therefore sets the flags and sound option it depends on.
 */
#include "tests/race/RaceFixture.h"

#include "engine/render/Camera.h"
#include "game/race/PauseMenuManager.h"
#include "game/race/Timer.h"
#include "game/rider/MobileButtons.h"

#include <gmock/gmock.h>

namespace race_test {
namespace {

// A level with a story camera: the race waits for the mission panel.
const std::string Story = R"(level = 1
[mission]
story = "Reach the flag."
camera = { position = [5, 5, -5], look_at = [0, 0, 0] }
[start]
position = [0, 0, 0]
heading = 90
[[deck]]
size = [40, 1, 80]
position = [0, -0.5, 20]
[[checkpoint]]
id = "a"
position = [0, 1, 10]
[finish]
position = [0, 1, 30]
)";

// There is no SetUp here: each test opens the race itself, because the mode differs between them.
class Flow : public RaceTest {
protected:
    // Both levels go into the library whatever the mode, so a test can tell which of them was
    // built.
    void Open(MConstants::GAME_MODES mode = MConstants::GAME_MODES::LEVEL) {
        StartStore();
        auto library = std::make_shared<LevelLibrary>();
        library->Add(ParseLevel(Story));
        // The free ride starts at x = 50 and the story level at 0, so the bicycle's place tells
        // them apart.
        library->Add(ParseLevel("free_ride = true\n[start]\nposition = [50, 0, 0]\n[[deck]]\n"
                                "size = [20, 1, 20]\nposition = [50, -0.5, 0]\n"));
        OpenRace(library, 1, mode);
    }
    float Scale() const { return world->time().time_scale(); }
};

TEST_F(Flow, WithAStoryTheRaceWaitsForTheMissionPanelWithTheButtonsHidden) {
    Open();
    EXPECT_TRUE(Active("MissionInfo"));
    EXPECT_TRUE(Active("StoryCamera"));
    EXPECT_FALSE(MConstants::isGameStarted);
    EXPECT_FALSE(Active("Gas"));
    Frames(120);
    // A running timer would be far past 0.05 s after 120 frames, so this shows the race is held
    // behind the panel.
    EXPECT_LT(Timer::Instance->ElapsedTime(), 0.05f);
    EXPECT_EQ(Find("Clock").get_component<eng::Text>()->text, "01 : 59");

    Click("Start", "MissionInfo");
    Frames(1);
    EXPECT_TRUE(MConstants::isGameStarted);
    EXPECT_FALSE(Active("MissionInfo"));
    EXPECT_FALSE(Active("StoryCamera"));
    EXPECT_FALSE(Active("BlackImage"));
    for (const char* shown : {"Gas", "Left", "Right", "Brake"}) {
        EXPECT_TRUE(Active(shown)) << shown;
    }
    EXPECT_FALSE(Active("SteeringWheel")) << "the buttons scheme steers by the pads";
    EXPECT_FALSE(Active("Boost"));
    EXPECT_FALSE(Active("Handbrake")); // left as the countdown's start hid them
    EXPECT_FALSE(Active("Gear"));
    for (const char* text : {"Count3", "Count2", "Count1", "CountGO!"}) {
        EXPECT_FALSE(Active(text)) << text;
    }
    // The timer counts from the start of the race: one game second later it must show nearly one
    // second.
    GameSeconds(1.0f);
    EXPECT_GT(Timer::Instance->ElapsedTime(), 0.9f);
}

TEST_F(Flow, InFreeModeTheRaceIsLiveAtOnceAndTheStoryCameraHidden) {
    Open(MConstants::GAME_MODES::FREE);
    EXPECT_TRUE(MConstants::isGameStarted);
    EXPECT_FALSE(Active("MissionInfo"));
    // Only the level ridden is built: level 1, its story camera among it, is not there.
    for (const auto& object : world->objects()) {
        EXPECT_NE(object->name, "StoryCamera");
        EXPECT_NE(object->name, "Level 1");
    }
    // The free ride's start point is taken as the reset point.
    EXPECT_FALSE(Find("StartPoint").active_self());
    EXPECT_NEAR(Bicycle().position().x, 50.0f, 0.01f);
}

// The body gets both a speed and a spin first, so that clearing the one and keeping the other can
// be told apart. No frame runs between the click and the checks, as gravity and the kept spin
// would move the bicycle from its exact place.
TEST_F(Flow, AResetPutsTheBicycleOneUnitAboveTheResetPointKeepingItsSpin) {
    Open();
    Click("Start", "MissionInfo");
    Frames(1);
    auto* body = Bicycle().game_object().get_component<eng::Rigidbody>();
    body->set_linear_velocity({3, 0, 4});
    body->set_angular_velocity({0, 2, 0});
    Click("ResetButton");
    EXPECT_NEAR(Bicycle().position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(Bicycle().position().x, 0.0f, 1e-4f);
    EXPECT_GT(Bicycle().forward().x, 0.99f); // the start faces +x
    EXPECT_EQ(body->linear_velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(body->angular_velocity().y, 2.0f, 1e-4f);
}

TEST_F(Flow, EveryThirdResetAsksForAnAdvertisementAndAShownOnePauses) {
    Open();
    auto provider = std::make_shared<TestAdProvider>();
    AdsManager::AttachProvider(provider);
    std::vector<int> asked;
    for (int reset = 1; reset <= 7; ++reset) {
        PlayerSpawner::instance->ResetCar();
        asked.push_back(provider->resetAdRequests());
    }
    // Running totals after each reset: the count goes up at the 3rd and the 6th and stays level
    // between them.
    EXPECT_THAT(asked, ::testing::ElementsAre(0, 0, 1, 1, 1, 2, 2));
    EXPECT_FALSE(Active("PausePanel"));
    // The two requests so far showed nothing and left the race running. Seven resets are done, so
    // the next request falls on the second of these two.
    provider->showResetAd = true;
    PlayerSpawner::instance->ResetCar();
    PlayerSpawner::instance->ResetCar(); // the 9th
    EXPECT_TRUE(Active("PausePanel"));
}

TEST_F(Flow, PauseAllButStopsTheGameAndResumeRestoresIt) {
    Open();
    Record().isSoundOn = true;
    Click("PauseButton");
    EXPECT_EQ(Scale(), 0.001f);
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
    // Resuming sets the scale to 1 and does not bring back an earlier value, so 0.5 must not
    // survive it.
    world->time().set_time_scale(0.5f); // whatever it was
    Click("Resume", "PausePanel");
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(Active("PausePanel"));
    EXPECT_EQ(EventNames().back(), "PauseResume");
}

// Resuming takes the volume from the player's sound option, so it must not simply turn the sound
// back up to 1.
TEST_F(Flow, WithTheSoundOffResumingLeavesItMuted) {
    Open();
    Record().isSoundOn = false;
    PlayerSpawner::instance->PauseGame();
    Click("Resume", "PausePanel");
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
}

TEST_F(Flow, PauseRetryRestartsTheLevelFreshAndPauseMenuLeaves) {
    Open();
    Click("Start", "MissionInfo");
    Frames(1);
    // One hit takes the health below 100, so the full bar after the retry proves a fresh race and
    // not a resumed one.
    HudMenuManager::instance->doDamage();
    PlayerSpawner::instance->PauseGame();
    const int gold = Record().PlayerGold;
    Click("Retry", "PausePanel");
    // The time scale is already back at the click, before any frame has run.
    EXPECT_EQ(Scale(), 1.0f);
    Frames(2);
    EXPECT_EQ(HudMenuManager::instance->currentHealth, 100.0f);
    EXPECT_TRUE(Active("MissionInfo")); // the level from its start
    EXPECT_EQ(Record().PlayerGold, gold);
    EXPECT_EQ(EventNames().back(), "PauseRetry");

    // The retry has rebuilt the race, so the spawner is reached through its instance again.
    PlayerSpawner::instance->PauseGame();
    Click("Menu", "PausePanel");
    Frames(1);
    EXPECT_EQ(world->scenes().active_name(), "UIScene");
    EXPECT_EQ(EventNames().back(), "PauseExit");
}

TEST_F(Flow, TheRevivePromptSlowsAndMutesAndDecliningShowsTheResults) {
    Open();
    Record().isSoundOn = true;
    AdsManager::AttachProvider(std::make_shared<TestAdProvider>());
    // The prompt needs both a lost race and an attached provider; with no video on offer the
    // results open directly.
    MConstants::isPlayerWin = false;
    HudMenuManager::instance->GameOver();
    EXPECT_TRUE(Active("RevivePanel"));
    EXPECT_FALSE(Active("GameOverPanel"));
    EXPECT_EQ(Scale(), 0.001f);
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
    Click("No", "RevivePanel");
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(Active("RevivePanel"));
    EXPECT_TRUE(Active("GameOverPanel"));
    Frames(1);
    EXPECT_TRUE(Active("FailUI"));
}

TEST_F(Flow, AWonRaceNeverOffersTheRevive) {
    Open();
    AdsManager::AttachProvider(std::make_shared<TestAdProvider>());
    // Same provider as in the test before: only the win flag differs, and it alone skips the
    // prompt.
    MConstants::isPlayerWin = true;
    HudMenuManager::instance->GameOver();
    EXPECT_FALSE(Active("RevivePanel"));
    EXPECT_TRUE(Active("GameOverPanel"));
}

} // namespace
} // namespace race_test
