/*
 * Checks what the end of a race pays, records, shows and reports. A test calls Open, which starts
 * the store, points the save record at a level, opens the race and keeps a copy of the record; End
 * then sets the outcome and triggers the game-over step directly, with no riding to the finish.
 * The tests compare the live record with that copy and look at the saved file, screen objects,
 * analytics events and active scene. Edits made to the record after Open are not in the copy, so
 * GoldPaid means a payout only where the test left the gold alone.
 */
#include "tests/race/RaceFixture.h"

#include "engine/app/AtomicFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/race/GameOverMenuManager.h"
#include "game/race/Timer.h"

#include <gmock/gmock.h>

#include <fstream>

namespace race_test {
namespace {

// The text holds no checkpoints, only a start, one deck and a finish. Its time of 100 is the
// allowance that the star test sets its 90 s against.
std::string LevelNumbered(int number) {
    return "level = " + std::to_string(number) +
           "\n[mission]\ntime = 100\n[start]\nposition = [0,0,0]\n[[deck]]\nsize = [20,1,70]\n"
           "position = [0,-0.5,25]\n[finish]\nposition = [0,1,50]\n";
}

class Results : public RaceTest {
protected:
    // Opens level `number` with the record pointing at it, `newest` unlocked.
    void Open(int number, int newest, MConstants::GAME_MODES mode = MConstants::GAME_MODES::LEVEL) {
        StartStore();
        Record().currentSelectLevel = number;
        Record().LastUnlockedLevel = newest;
        auto library = std::make_shared<LevelLibrary>();
        library->Add(ParseLevel(LevelNumbered(number)));
        // The free ride sits in the same library as the numbered level, so one Open serves both
        // LEVEL and FREE mode.
        library->Add(ParseLevel(
            "free_ride = true\n[start]\nposition = [0,0,0]\n[[deck]]\nposition = [0,-0.5,0]\n"));
        OpenRace(library, number, mode);
        // Copied last, after the level fields are set and the race is open, so later differences
        // come from the test or the results and not from this setup.
        before = Record();
    }
    void End(bool won) {
        // The outcome is set before GameOver runs, since the payout, panel and event checked
        // afterwards depend on it.
        MConstants::isPlayerWin = won;
        HudMenuManager::instance->GameOver();
        Frames(1);
    }
    int GoldPaid() const {
        return const_cast<Results*>(this)->Record().PlayerGold - before.PlayerGold;
    }
    std::string Shown(const std::string& label) {
        return Find(label).get_component<eng::Text>()->text;
    }
    // Reads the file back from disk, so comparing it with Record() shows that a change was saved
    // and not just held in memory. EXPECT is used because a gtest ASSERT cannot stand in a
    // function that returns a value; a failed read is reported and decoding still goes ahead.
    PlayerDataSerializeable Saved() {
        const eng::ReadResult file =
            eng::read_whole_file(PlayerDataController::Instance->SavePath());
        EXPECT_TRUE(file.ok) << file.error;
        return PlayerDataCodec::Decode(file.bytes);
    }

    PlayerDataSerializeable before;
};

TEST_F(Results, AWinPaysGoldByTheLevelsTier) {
    struct Row {
        int level;
        int low;
        int high;
    };
    // The rows are the first and last level of each three-level tier, so a boundary that moves by
    // one level is caught: level 3 still pays 800 to 999, level 4 already 2200 to 2499.
    for (const Row& row :
         {Row{1, 800, 999}, Row{3, 800, 999}, Row{4, 2200, 2499}, Row{6, 2200, 2499},
          Row{7, 3000, 3999}, Row{9, 3000, 3999}, Row{10, 8000, 9999}, Row{12, 8000, 9999},
          Row{13, 15000, 19999}, Row{15, 15000, 19999}}) {
        const GameOverMenuManager::GoldRange range = GameOverMenuManager::WinGold(row.level);
        EXPECT_EQ(range.low, row.low) << row.level;
        EXPECT_EQ(range.high, row.high) << row.level;
    }
    // One real win on top of the table check, to show that the payout itself stays within the
    // range of level 13, both ends included.
    Open(13, 13);
    End(true);
    EXPECT_GE(GoldPaid(), 15000);
    EXPECT_LE(GoldPaid(), 19999);
    EXPECT_EQ(Shown("GoldReward"), std::to_string(GoldPaid()));
    EXPECT_EQ(Shown("FreeModeGold"), std::to_string(GoldPaid()));
    EXPECT_THAT(events->events(),
                ::testing::Contains(AnalyticsEventLog::Event{
                    "level_complete", {{"level_index", "13"}, {"WinOrLoose", "Won"}}}));
}

TEST_F(Results, ALossInLevelModePaysNoGoldButCashAndPointsAndRecordsNoStar) {
    Open(2, 2);
    Timer::Instance->resetTime(); // at once: the clock would rate three stars
    End(false);
    EXPECT_EQ(GoldPaid(), 0);
    const int cash = Record().PlayerCash - before.PlayerCash;
    const int xp = Record().xpoints - before.xpoints;
    EXPECT_TRUE(cash >= 500 && cash <= 999) << cash;
    EXPECT_TRUE(xp >= 200 && xp <= 299) << xp;
    // StarsList counts from zero, so level 2 is at index 1.
    EXPECT_EQ((*Record().StarsList)[1], 0) << "stars are for finishing";
    EXPECT_EQ(Record().LastUnlockedLevel, 2);
    EXPECT_EQ(Record().currentSelectLevel, 2);
    EXPECT_TRUE(Active("FailUI"));
    EXPECT_FALSE(Active("WinUI"));
    EXPECT_EQ(
        events->events().back(),
        (AnalyticsEventLog::Event{"level_fail", {{"level_index", "2"}, {"WinOrLoose", "Lost"}}}));
    EXPECT_EQ(Saved(), Record()); // paid and saved in the same call
}

TEST_F(Results, FreeModePaysALittleForALossAndSendsOnlyWins) {
    Open(1, 1, MConstants::GAME_MODES::FREE);
    End(false);
    // Unlike a loss in level mode, which pays no gold, a free ride pays 20 to 49 even when lost.
    EXPECT_TRUE(GoldPaid() >= 20 && GoldPaid() <= 49) << GoldPaid();
    EXPECT_THAT(EventNames(), ::testing::Not(::testing::Contains("level_fail")));
}

TEST_F(Results, WinningTheNewestLevelUnlocksTheNextAndAnOlderOneOnlyMovesOn) {
    // The level played is also the newest one, so both the unlocked level and the selected level
    // move from 3 to 4.
    Open(3, 3);
    End(true);
    EXPECT_EQ(Record().LastUnlockedLevel, 4);
    EXPECT_EQ(Record().currentSelectLevel, 4);
}

// The results hand the rank-up to the menu: a race whose points cross the next rank's
// threshold asks for the popup, one that falls a point short does not.
TEST_F(Results, PointsThatReachTheNextRankAskTheMenuForTheRankUpPopup) {
    // With T as the threshold, the reaching pass starts at T - 200, so even the smallest payout of
    // 200 lands on T. The other starts at T - 300, and a payout of 299 ends at T - 1.
    for (const bool reaches : {false, true}) {
        SCOPED_TRACE(reaches);
        Open(1, 1);
        // The flag is static and outlives a race, so each pass clears it before the results can
        // set it.
        MenuRequests::isRankUp = false;
        Record().Rank = 1;
        // Every race pays at least 200 points.
        Record().xpoints = DefaultGameData::RankXp[1] - (reaches ? 200 : 300);
        End(true);
        EXPECT_EQ(MenuRequests::isRankUp, reaches);
        EXPECT_EQ(Record().Rank, 1); // raised only when the popup is collected
    }
}

// A won level shows its time beside the best before it, or that it is the new best; a
// loss shows no times and keeps none.
TEST_F(Results, AWinShowsItsTimeAndTheBestOrNewBestAndALossShowsNone) {
    struct Ride {
        bool won;
        float seconds;
        bool row;
        bool newBest;
    };
    // The order matters, because each ride is judged against those before it. The lost 10 s ride
    // is not kept, so 30 s becomes the first best; 35 s misses it and 29.5 s beats it.
    for (const Ride& ride : {Ride{false, 10.0f, false, false}, Ride{true, 30.0f, true, true},
                             Ride{true, 35.0f, true, false}, Ride{true, 29.5f, true, true}}) {
        SCOPED_TRACE(ride.seconds);
        Open(2, 5);
        // No mission panel is confirmed here, so the start flag is set by hand to let the clock
        // run.
        MConstants::isGameStarted = true;
        GameSeconds(ride.seconds);
        // Both values are read before End, because a win stores its own time and the old best
        // could no longer be read. On the first win there is no best yet; the optional is
        // dereferenced only in the row that expects an older one.
        const float elapsed = Timer::Instance->ElapsedTime();
        const std::optional<double> best = BestTimesController::Instance->Times().Best(2);
        End(ride.won);
        EXPECT_EQ(Active("Times"), ride.row);
        if (ride.row) {
            EXPECT_EQ(Shown("RaceTime"), "Time " + BestTimesController::Format(elapsed));
            EXPECT_EQ(Shown("BestTime"),
                      ride.newBest ? "NEW BEST" : "Best " + BestTimesController::Format(*best));
        }
    }
    // Three wins are kept and the loss is not. The times outlast each new Open in this test.
    EXPECT_EQ(BestTimesController::Instance->Times().Of(2).size(), 3u);

    Open(2, 5); // a revived race's clock started again: its time is no record
    MConstants::isGameStarted = true;
    GameSeconds(5.0f);
    const std::optional<double> best = BestTimesController::Instance->Times().Best(2);
    HudMenuManager::instance->Revive();
    End(true);
    EXPECT_FALSE(Active("Times"));
    EXPECT_EQ(BestTimesController::Instance->Times().Best(2), best);
}

// The tile of a level ridden and lost keeps what a win gave it before.
TEST_F(Results, ALossKeepsTheBestStarsOnRecord) {
    Open(2, 2);
    Record().StarsList->Set(1, 2);
    End(false);
    EXPECT_EQ((*Record().StarsList)[1], 2);
    EXPECT_EQ((*Saved().StarsList)[1], 2);
}

// Winning the last level opens nothing past it: the record stays on a level that exists,
// so the menu's ride-at-once buttons and Retry still find a race. Nor is a skip past it
// offered after a loss.
TEST_F(Results, TheLastLevelWonLeavesTheRecordOnALevelThatExists) {
    Open(15, 15);
    End(true);
    EXPECT_EQ(Record().LastUnlockedLevel, 15);
    EXPECT_EQ(Record().currentSelectLevel, 15);
}

TEST_F(Results, NoSkipIsOfferedPastTheLastLevel) {
    Open(15, 15);
    // Well above the 4000 a skip costs, so a shortage of gold cannot be why the offer is missing.
    Record().PlayerGold = 10000;
    End(false);
    EXPECT_FALSE(Active("SkipLevel"));
}

TEST_F(Results, WinningAnOlderLevelUnlocksNothing) {
    // Level 3 is played with 5 already unlocked: the selection moves on to 4 while the unlocked
    // level stays at 5.
    Open(3, 5);
    End(true);
    EXPECT_EQ(Record().LastUnlockedLevel, 5);
    EXPECT_EQ(Record().currentSelectLevel, 4);
}

struct SkipRow {
    int gold;
    int newest; // the level played is 2
    bool offered;
};

// Results is already a gtest fixture, so only the parameter interface is mixed in; TestWithParam
// would bring in a second Test base.
class SkipOffer : public Results, public ::testing::WithParamInterface<SkipRow> {};

TEST_P(SkipOffer, NeedsFourThousandGoldAndALossOfTheNewestLevel) {
    Open(2, GetParam().newest);
    Record().PlayerGold = GetParam().gold;
    End(false);
    EXPECT_EQ(Active("SkipLevel"), GetParam().offered);
}

// The first two rows sit on either side of the price, 3999 and 4000. The third can pay, but level
// 3 is already open, so there is nothing to skip to.
INSTANTIATE_TEST_SUITE_P(Table, SkipOffer,
                         ::testing::Values(SkipRow{3999, 2, false}, SkipRow{4000, 2, true},
                                           SkipRow{4000, 3, false}, SkipRow{250000, 2, true}));

TEST_F(Results, TheSkipPaysUnlocksSavesAndOpensTheMenuOnTheEnvironmentPage) {
    Open(2, 2);
    Record().PlayerGold = 5000;
    End(false);
    // The first press only opens the question; the Yes inside SkipUI is what pays, 5000 - 4000 =
    // 1000.
    Click("SkipLevel");
    Frames(1);
    EXPECT_TRUE(Active("SkipUI"));
    Click("Yes", "SkipUI");
    Frames(1);
    EXPECT_EQ(Record().PlayerGold, 1000);
    EXPECT_EQ(Record().LastUnlockedLevel, 3);
    EXPECT_EQ(Record().currentSelectLevel, 3);
    EXPECT_EQ(MConstants::CurrentLevelNumber, 3);
    EXPECT_TRUE(MenuRequests::isGoToGrage);
    EXPECT_EQ(Saved().PlayerGold, 1000);
    EXPECT_EQ(world->scenes().active_name(), "UIScene");
}

// A skip whose save fails takes nothing: no gold, no level, no second charge on the next
// press; once the save works again one press pays once.
TEST_F(Results, ASkipWhoseSaveFailsChangesNothingAndTheNextPressPaysOnce) {
    Open(2, 2);
    Record().PlayerGold = 5000;
    End(false);
    // A plain file takes the place of the save folder, so writing the save under that path fails.
    // The real folder is moved aside, not deleted, so it can come back later.
    const fs::path folder = fs::path(PlayerDataController::Instance->SavePath()).parent_path();
    const fs::path aside = root / "data-aside";
    fs::rename(folder, aside);
    std::ofstream(folder) << "a file where the data folder was";
    // Taken after the loss has paid its cash and points, so the comparison below covers the whole
    // record and any difference comes from the skip.
    const PlayerDataSerializeable held = Record();

    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        Click("SkipLevel");
        Click("Yes", "SkipUI");
        Frames(1);
        EXPECT_EQ(Record(), held) << "the record is as it was";
        EXPECT_EQ(MConstants::CurrentLevelNumber, 2);
        EXPECT_FALSE(MenuRequests::isGoToGrage);
        EXPECT_TRUE(Active("SkipLevel")) << "the offer stands";
        EXPECT_EQ(world->scenes().active_name(), RaceSceneBuilder::SceneName);
    }

    // The plain file has to go first, since the folder cannot be renamed onto it.
    fs::remove(folder);
    fs::rename(aside, folder);
    Click("SkipLevel");
    Click("Yes", "SkipUI");
    Frames(1);
    // One charge from 5000 leaves 1000; a charge left over from either failed press would show
    // here.
    EXPECT_EQ(Saved().PlayerGold, 1000);
    EXPECT_EQ(Saved().LastUnlockedLevel, 3);
    EXPECT_EQ(world->scenes().active_name(), "UIScene");
}

TEST_F(Results, TheStarsShowTheBestOnRecordOneByOne) {
    Open(1, 1);
    Record().StarsList->Set(0, 3);
    Timer::Instance->resetTime();
    for (int i = 0; i < 90 * 50; ++i) { // 90 s of a 100 s allowance: one star
        Frames(1);
        if (Timer::Instance->ElapsedTime() > 90.0f) {
            break;
        }
    }
    End(true);
    EXPECT_EQ((*Record().StarsList)[0], 3);
    auto sprite = [&](int i) {
        return Find("Star" + std::to_string(i)).get_component<eng::Image>()->sprite;
    };
    // The first star turns between about 0.9 s and 1.05 s after the results begin, while the
    // second is still empty. The other two have turned one second later.
    GameSeconds(0.9f);
    EXPECT_EQ(sprite(1), "ui/star_empty");
    GameSeconds(0.15f);
    EXPECT_EQ(sprite(1), "ui/star_earned");
    EXPECT_EQ(sprite(2), "ui/star_empty");
    GameSeconds(1.0f);
    EXPECT_EQ(sprite(2), "ui/star_earned");
    EXPECT_EQ(sprite(3), "ui/star_earned");
}

TEST_F(Results, RetryReloadsTheEnvironmentsSceneOrOnlyReportsForAnUnknownOne) {
    Open(1, 1);
    End(false);
    // Environment 4 has no scene to load: Retry still shows the loading screen and sends
    // level_start, but the race scene stays active. Environment 2 then does change the scene.
    Record().CurrentEnvironment = 4;
    Click("Retry");
    Frames(1);
    EXPECT_TRUE(Active("Loading"));
    EXPECT_EQ(events->events().back(),
              (AnalyticsEventLog::Event{"level_start", {{"level_index", "1"}}}));
    EXPECT_EQ(world->scenes().active_name(), RaceSceneBuilder::SceneName);

    Record().CurrentEnvironment = 2;
    Click("Retry");
    Frames(3);
    EXPECT_EQ(world->scenes().active_name(), MConstants::Env_2);
    EXPECT_FALSE(Active("GameOverPanel")); // a fresh race scene
}

TEST_F(Results, NextLevelOpensTheMenuOnTheEnvironmentPage) {
    Open(1, 1);
    End(true);
    Click("NextLevel");
    Frames(1);
    EXPECT_TRUE(MenuRequests::isGoToGrage);
    EXPECT_EQ(world->scenes().active_name(), "UIScene");
    EXPECT_EQ(Record().currentSelectLevel, 2); // already the next level
}

TEST_F(Results, MenuLeavesForTheMenuScene) {
    Open(1, 1);
    End(true);
    Click("Menu");
    Frames(1);
    EXPECT_EQ(world->scenes().active_name(), "UIScene");
    EXPECT_EQ(EventNames().back(), "GameOverExit");
    // Menu and NextLevel lead to the same scene; this flag is what tells them apart, and only
    // NextLevel sets it.
    EXPECT_FALSE(MenuRequests::isGoToGrage);
}

} // namespace
} // namespace race_test
