// Whole races through the real components and the shipped level files.
#include "tests/race/RaceFixture.h"

#include "engine/app/AtomicFile.h"
#include "engine/render/ParticleSystem.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/race/LevelsManager.h"
#include "game/race/Timer.h"
#include "packages/carcontrol/PressSource.h"

#include <gmock/gmock.h>

namespace race_test {
namespace {

using ::testing::Contains;

class Scenario : public RaceTest {
protected:
    PlayerDataSerializeable Saved() {
        const eng::ReadResult file =
            eng::read_whole_file(PlayerDataController::Instance->SavePath());
        EXPECT_TRUE(file.ok) << file.error;
        return PlayerDataCodec::Decode(file.bytes);
    }
    // Until Start is pressed the race waits and its clock stands still, so tests of numbered
    // levels call this right after opening one. A failed ASSERT leaves only this helper; the
    // calling test carries on with its next line.
    void ConfirmMission() {
        ASSERT_TRUE(Active("MissionInfo"));
        Click("Start", "MissionInfo");
        Frames(1);
        ASSERT_TRUE(MConstants::isGameStarted);
    }
};

TEST_F(Scenario, AWonLevelFromTheMissionPanelToTheResultsAndTheSave) {
    StartStore();
    const PlayerDataSerializeable before = Record();
    OpenShipped(1);
    EXPECT_TRUE(Active("StoryCamera"));
    Frames(60);
    EXPECT_LT(Timer::Instance->ElapsedTime(), 0.05f); // waiting for the rider
    ConfirmMission();

    // Along the roofs, through every ring in order, into the finish.
    for (glm::vec3 ring : {glm::vec3{0, 0.5f, 24}, {0, 0.5f, 52}, {30, 0.5f, 52}}) {
        // Two seconds before each of the three rings add up to the 6 s that the raced time must
        // exceed below.
        GameSeconds(2.0f);
        RideTo(ring);
        EXPECT_FALSE(MConstants::isGameOver);
    }
    RideTo({56, 0.5f, 52}); // the finish
    EXPECT_TRUE(MConstants::isGameOver);
    EXPECT_TRUE(MConstants::isPlayerWin);
    const float raced = Timer::Instance->ElapsedTime();
    EXPECT_GT(raced, 6.0f);

    // The results panel comes up about four seconds after the race ends, so the wait runs just
    // past that.
    GameSeconds(4.1f);
    ASSERT_TRUE(Active("GameOverPanel"));
    EXPECT_TRUE(Active("WinUI"));
    const int gold = Record().PlayerGold - before.PlayerGold;
    EXPECT_TRUE(gold >= 800 && gold <= 999) << gold;
    EXPECT_EQ(Find("GoldReward").get_component<eng::Text>()->text, std::to_string(gold));
    EXPECT_EQ((*Record().StarsList)[0], 3); // well inside 63 s of the 90 s allowance
    EXPECT_EQ(Record().LastUnlockedLevel, 2);
    EXPECT_EQ(Record().currentSelectLevel, 2);
    // Compares the whole record, so the payout, stars and unlocked level must all have reached the
    // file.
    EXPECT_EQ(Saved(), Record());
    EXPECT_THAT(events->events(),
                Contains(AnalyticsEventLog::Event{"level_complete",
                                                  {{"level_index", "1"}, {"WinOrLoose", "Won"}}}));

    Click("NextLevel");
    Frames(1);
    EXPECT_TRUE(MenuRequests::isGoToGrage);
    EXPECT_EQ(world->scenes().active_name(), "UIScene");
}

TEST_F(Scenario, ALostTimedMissionWithARevivedRaceAndAReviveThatFails) {
    StartStore();
    Record().currentSelectLevel = 2;
    Record().LastUnlockedLevel = 2;
    const int gold = Record().PlayerGold;
    // The test keeps its own pointer to the provider so that it can count the requests and decide
    // how each video ends.
    auto provider = std::make_shared<TestAdProvider>();
    AdsManager::AttachProvider(provider);
    OpenShipped(2);
    ConfirmMission();
    EXPECT_EQ(Find("Clock").get_component<eng::Text>()->text, "00 : 59"); // counting down

    // 59.5 s stays just inside the one-minute limit, and another 0.6 s makes 60.1 s and crosses
    // it.
    GameSeconds(59.5f);
    EXPECT_FALSE(MConstants::isGameOver);
    GameSeconds(0.6f);
    EXPECT_TRUE(MConstants::isTimeOver);
    ASSERT_TRUE(Active("RevivePanel"));
    // Game time almost stops while the revive question is open.
    EXPECT_EQ(world->time().time_scale(), 0.001f);

    // The video is watched to the end: the race goes on with everything restored.
    Click("Yes", "RevivePanel");
    EXPECT_EQ(provider->requests(), 1);
    Frames(30);
    EXPECT_TRUE(MConstants::isGameOver); // the race waits for the outcome
    ASSERT_TRUE(provider->Finish(true));
    // Checked with no frame in between: the race is restored within the Finish call itself.
    EXPECT_FALSE(MConstants::isGameOver);
    EXPECT_FALSE(MConstants::isTimeOver);
    EXPECT_EQ(world->time().time_scale(), 1.0f);
    EXPECT_EQ(HudMenuManager::instance->currentHealth, 100.0f);
    GameSeconds(30.0f);
    EXPECT_FALSE(MConstants::isGameOver);
    EXPECT_EQ(Find("Clock").get_component<eng::Text>()->text, "00 : 30"); // the whole minute again

    // Time runs out again; this video fails and the race ends lost.
    GameSeconds(30.1f);
    // The 30 s ridden since the revive and these 30.1 s make 60.1 s, so the restarted minute has
    // run out as well.
    ASSERT_TRUE(Active("RevivePanel"));
    Click("Yes", "RevivePanel");
    ASSERT_TRUE(provider->Finish(false));
    Frames(1);
    EXPECT_TRUE(Active("GameOverPanel"));
    EXPECT_TRUE(Active("FailUI"));
    // A loss in level mode pays no gold, and the first revive was paid for with a video, so the
    // gold is what it was at the start.
    EXPECT_EQ(Record().PlayerGold, gold);
    EXPECT_EQ(Record().LastUnlockedLevel, 2);
    EXPECT_EQ(
        events->events().back(),
        (AnalyticsEventLog::Event{"level_fail", {{"level_index", "2"}, {"WinOrLoose", "Lost"}}}));
}

TEST_F(Scenario, ALapRaceWhoseGuardGoesOff) {
    StartStore();
    Record().currentSelectLevel = 3;
    Record().LastUnlockedLevel = 3;
    OpenShipped(3);
    ConfirmMission();
    EXPECT_EQ(LevelsManager::instance->currentLevelsNumbersOfLaps, 2);

    // A proper first lap: the checker opens the way, the line counts it.
    RideTo({-4, 0.5f, -25});
    // Passing the checker at x = -4 removes the hurdle. With that done, the guard's spot at x =
    // -1.5 can be crossed harmlessly, and the line at x = 1 counts the lap.
    EXPECT_FALSE(Active("Hurdle"));
    RideTo({-1.5f, 0.5f, -25});
    EXPECT_FALSE(Active("LapPost"));
    RideTo({1, 0.5f, -25});
    // One lap of the two needed, so the race goes on.
    EXPECT_EQ(LevelsManager::instance->PlayerLaps, 1);
    EXPECT_FALSE(MConstants::isGameOver);

    // Then back into the guard without passing the checker again.
    RideTo({10, 0.5f, -25});
    eng::GameObject& crate = Find("Crate");
    // A copy of the position, taken before the blast, because the crate itself is about to move.
    const glm::vec3 crate_at = crate.transform().position();
    RideTo({-1.5f, 0.5f, -25});
    // The same spot as on the first lap, but reached without the checker, so the guard goes off
    // and the race is lost.
    EXPECT_FALSE(MConstants::isPlayerWin);
    EXPECT_FALSE(Active("Drum"));
    EXPECT_TRUE(Find("Blast").get_component<eng::ParticleSystem>()->is_playing());
    GameSeconds(1.0f);
    EXPECT_GT(glm::distance(crate.transform().position(), crate_at), 1.0f); // thrown
    // One second after the blast is too early for the results; they are up by 5.1 s.
    EXPECT_FALSE(Active("GameOverPanel"));
    GameSeconds(4.1f);
    EXPECT_TRUE(Active("GameOverPanel"));
    EXPECT_TRUE(Active("FailUI"));
    EXPECT_EQ(Record().LastUnlockedLevel, 3);
    EXPECT_EQ(EventNames().back(), "level_fail");
}

TEST_F(Scenario, TheFreeRideOpensWithoutRaceRules) {
    StartStore();
    OpenShipped(1, MConstants::GAME_MODES::FREE);
    // Started without ConfirmMission: the free ride does not wait at a mission panel.
    EXPECT_TRUE(MConstants::isGameStarted);
    EXPECT_TRUE(Active("FreeRideLevel"));
    EXPECT_FALSE(Active("Level 1"));
    GameSeconds(10.0f);
    EXPECT_FALSE(MConstants::isGameOver);
    EXPECT_NE(world->system<eng::RenderSettings>()->skybox, nullptr);
}

} // namespace
} // namespace race_test

namespace race_test {
namespace {

// The same seed and the same inputs give the same race: where the bicycle got to on the
// gas, and what the results paid.
struct RecordedRide {
    glm::vec3 position{0.0f};
    int gold = 0;
    int cash = 0;
    float raced = 0.0f;
    // The defaulted comparison checks each field exactly, floats included, so the smallest drift
    // between two rides counts as a difference.
    bool operator==(const RecordedRide&) const = default;
};

// The empty TestBody makes the fixture a concrete class, so a plain test can create it and call
// Run itself. gtest does not call SetUp or TearDown on such an object, so a ride depends on what
// its constructors, destructor and Run do.
class Ride : public Scenario {
public:
    void TestBody() override {}
    RecordedRide Run() {
        StartStore();
        const int gold = Record().PlayerGold;
        const int cash = Record().PlayerCash;
        OpenShipped(1);
        ConfirmMission();
        // Held down and never released, so the bicycle accelerates through its own controls for
        // the 300 frames.
        Find("Gas").get_component<pkg::PressSource>()->held = true;
        Frames(300);
        RecordedRide ride;
        // Recorded before the first RideTo, which would replace the position reached on the gas
        // with a fixed one.
        ride.position = Bicycle().position();
        RideTo({0, 0.5f, 24});
        RideTo({0, 0.5f, 52});
        RideTo({30, 0.5f, 52});
        RideTo({56, 0.5f, 52}); // the finish
        // The payout comes with the delayed results, so gold and cash are read only after this
        // wait.
        GameSeconds(4.1f);
        ride.gold = Record().PlayerGold - gold;
        ride.cash = Record().PlayerCash - cash;
        ride.raced = Timer::Instance->ElapsedTime();
        return ride;
    }
};

TEST(Determinism, TheSameSeedAndInputsGiveTheSameRace) {
    // Each Ride is a temporary destroyed at the end of its statement, so the first race is gone
    // before the second is built.
    const RecordedRide first = Ride().Run();
    const RecordedRide second = Ride().Run();
    // Without this, two rides in which the bicycle never moved would also compare equal.
    EXPECT_GT(first.position.z, 5.0f); // it did ride
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace race_test
