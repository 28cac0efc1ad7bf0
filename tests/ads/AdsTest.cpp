/*
 * Checks how the end of a rewarded video becomes a reward or a revive, and how analytics events
 * reach the event log and its file. The Dispatch tests open a small level, record calls to the
 * menu's reward targets in a list and lose the race by hand; they then call the ad callback
 * directly or finish a video through the test provider. The EventFile tests send events through a
 * relay component or a promotion click and read back the log or the file. The ad flags are static,
 * so the table test sets both before its call.
 */
#include "tests/race/RaceFixture.h"

#include "game/ads/AnalyticsScript.h"
#include "game/ads/PromoAnalytics.h"
#include "game/progress/PromoClickController.h"
#include "game/race/Timer.h"

#include "tests/support/SmallDisk.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace race_test {
namespace {

using ::testing::ElementsAre;

// Runs in a bare world instead of the race fixture, so the shared run state is reset by hand
// first.
TEST(AdsFacade, WithNoProviderEveryRequestIsInertAndEveryQueryFalse) {
    ResetRunState();
    eng::World world;
    AdsManager& ads = world.create("AdsManager").add_component<AdsManager>();
    EXPECT_EQ(AdsManager::instance.get(), &ads);
    ads.ShowRewardedAdd();
    EXPECT_FALSE(ads.isAdReady());
    EXPECT_FALSE(ads.isMenuAdReadyToShow());
    EXPECT_FALSE(ads.ShowResetAd());
    EXPECT_FALSE(ads.ShowPlacementAdForReset());
    EXPECT_FALSE(ads.isGamePlayAdReadyToShow());
    EXPECT_EQ(AdsManager::count, 2);
    EXPECT_EQ(AdsManager::Zone_ID, "rewardedVideo");
}

// The dispatch in a race scene with the menu's reward targets recorded.
class Dispatch : public RaceTest {
protected:
    void SetUp() override {
        StartStore();
        OpenLevel("level = 1\n[start]\nposition = [0,0,0]\n[[deck]]\nsize = [20,1,70]\n"
                  "position = [0,-0.5,25]\n[finish]\nposition = [0,1,50]\n");
        // Both lambdas capture this test object, so they must not be called once it is gone.
        RewardTargets::UnlockLevel = [this] { rewards.push_back("unlock"); };
        RewardTargets::ShowCongratsPopup = [this] { rewards.push_back("congrats"); };
    }
    // A lost race at the revive prompt, as GameOver leaves it with a video ready.
    void Lose() {
        // The provider has to be attached before GameOver, which chooses between the revive prompt
        // and the results panel by whether a video can be had.
        AdsManager::AttachProvider(provider);
        MConstants::isPlayerWin = false;
        HudMenuManager::instance->currentHealth = 0.0f;
        HudMenuManager::instance->GameOver();
    }
    // Kept here as well as handed to AdsManager, so that a test can count requests and decide when
    // the video ends and with what result.
    std::shared_ptr<TestAdProvider> provider = std::make_shared<TestAdProvider>();
    std::vector<std::string> rewards;
};

// The first three fields are the input, the rest the expected outcome. With revived and results
// both false, the health is not refilled and the results panel stays closed.
struct FlagRow {
    bool success;
    bool unlock;
    bool revive;
    const char* reward; // what the menu was asked for, or ""
    bool revived;       // the race runs again
    bool results;       // the race ended without revive
};

class DispatchOrder : public Dispatch, public ::testing::WithParamInterface<FlagRow> {};

// Sets the flags and calls the callback directly instead of clicking through the prompt, so any
// combination of the two can be tried. Each row gets its own fixture, and with it a newly opened
// level and a new loss.
TEST_P(DispatchOrder, HandsOutWhatTheArmedFlagNamesUnlockBeforeRevive) {
    const FlagRow& row = GetParam();
    Lose();
    AdsManager::isUnLockLevel = row.unlock;
    AdsManager::isRevive = row.revive;
    AdsManager::instance->admobRewardedAdCallBack(row.success);
    // An empty reward means no target may be called; comparing the whole list also catches a
    // second, unwanted reward.
    EXPECT_EQ(rewards,
              row.reward[0] ? std::vector<std::string>{row.reward} : std::vector<std::string>{});
    // Lose set the health to 0, so a reading of 100 shows that the callback refilled it.
    EXPECT_EQ(HudMenuManager::instance->currentHealth == 100.0f, row.revived);
    EXPECT_EQ(Active("GameOverPanel"), row.results);
    // The dispatch clears nothing itself; only a revive clears its own flag.
    EXPECT_EQ(AdsManager::isUnLockLevel, row.unlock);
    // For success with both flags armed, unlock wins, revived is false and isRevive must stay
    // true; with revive alone, the revive happens and the flag must be false.
    EXPECT_EQ(AdsManager::isRevive, row.revive && !row.revived);
}

// On success, unlock goes first, then revive, and with neither armed the congratulations popup is
// the reward. On failure only the revive flag counts: it opens the results panel, even with unlock
// armed too, while a failed unlock changes nothing checked here.
INSTANTIATE_TEST_SUITE_P(Table, DispatchOrder,
                         ::testing::Values(FlagRow{true, true, true, "unlock", false, false},
                                           FlagRow{true, true, false, "unlock", false, false},
                                           FlagRow{true, false, true, "", true, false},
                                           FlagRow{true, false, false, "congrats", false, false},
                                           FlagRow{false, true, false, "", false, false},
                                           FlagRow{false, false, true, "", false, true},
                                           FlagRow{false, true, true, "", false, true},
                                           FlagRow{false, false, false, "", false, false}));

TEST_F(Dispatch, ARevivedRaceRunsOnWithFullHealthAndTheClockFromZero) {
    // Time has to pass before the loss, so that the zero read after the revive shows a reset clock
    // and not one that never ran.
    GameSeconds(3.0f);
    Lose();
    // Accepting the prompt arms the flag and requests one video, but the race stays over until
    // that video reports success.
    Click("Yes", "RevivePanel");
    EXPECT_TRUE(AdsManager::isRevive);
    EXPECT_EQ(provider->requests(), 1);
    EXPECT_TRUE(MConstants::isGameOver); // waiting for the video, no panel open
    EXPECT_FALSE(Active("RevivePanel"));
    EXPECT_FALSE(Active("GameOverPanel"));
    ASSERT_TRUE(provider->Finish(true));
    EXPECT_FALSE(AdsManager::isRevive);
    EXPECT_FALSE(MConstants::isGameOver);
    EXPECT_EQ(HudMenuManager::instance->currentHealth, 100.0f);
    EXPECT_EQ(Timer::Instance->ElapsedTime(), 0.0f);
    EXPECT_EQ(world->time().time_scale(), 1.0f);
    // A later success for another reason does not revive again.
    EXPECT_FALSE(provider->Finish(true));
}

TEST_F(Dispatch, WithoutAProviderTheRevivePromptNeverShows) {
    // Lose attaches this member, so clearing it first hands AdsManager a null provider, and
    // GameOver goes straight to the results panel.
    provider.reset();
    Lose();
    EXPECT_FALSE(Active("RevivePanel"));
    EXPECT_TRUE(Active("GameOverPanel"));
}

TEST(AnalyticsEvents, AreOneJsonLineEachWithTheirTextsEscaped) {
    EXPECT_EQ(AnalyticsEventLog::ToJsonLine("GameOverExit", {}),
              R"({"event": "GameOverExit", "params": {}})");
    // Parameters come out sorted by key, not in the order given: WinOrLoose precedes level_index
    // because uppercase letters sort before lowercase ones.
    EXPECT_EQ(
        AnalyticsEventLog::ToJsonLine("level_fail", {{"level_index", "2"}, {"WinOrLoose", "Lost"}}),
        R"({"event": "level_fail", "params": {"WinOrLoose": "Lost", "level_index": "2"}})");
    EXPECT_EQ(AnalyticsEventLog::ToJsonLine("a\"b\\c\n", {{"k", std::string("\x01", 1)}}),
              R"({"event": "a\"b\\c\n", "params": {"k": "\u0001"}})");
}

class EventFile : public RaceTest {};

TEST_F(EventFile, EveryEventIsWrittenThroughAtOnce) {
    const fs::path file = root / "events.jsonl";
    ASSERT_TRUE(events->OpenFile(file.string(), world->log()));
    AnalyticsScript& relay = world->create("Relay").add_component<AnalyticsScript>();
    relay.AddEvent("PauseResume");
    relay.AddEvent("level_start", {{"level_index", "3"}});
    // Read while the log is still open: nothing waits in a buffer.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    EXPECT_THAT(lines, ElementsAre(R"({"event": "PauseResume", "params": {}})",
                                   R"({"event": "level_start", "params": {"level_index": "3"}})"));
}

TEST_F(EventFile, AFileThatCannotBeOpenedIsOneLogLineAndTheGameGoesOn) {
    EXPECT_FALSE(
        events->OpenFile((root / "no" / "such" / "dir" / "e.jsonl").string(), world->log()));
    EXPECT_THAT(log, ElementsAre(::testing::HasSubstr("analytics events: cannot open")));
    // The event must still be recorded in memory, so a failed open costs only the file output.
    world->create("Relay").add_component<AnalyticsScript>().AddEvent("PauseExit");
    EXPECT_EQ(events->events().size(), 1u);
}

// A disk that fills while events are written: the file holds whole lines only (the half
// line is cut back out), the log stops, and standard error hears it once, whatever the log
// switch says.
TEST_F(EventFile, ADiskThatFillsLeavesWholeLinesAndSaysSoOnce) {
    // The small disk may not be mountable on every machine; the test is then skipped with the
    // reason instead of failing.
    support::SmallFullDisk disk(root / "disk");
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why_not();
    }
    disk.empty();
    const fs::path file = disk.path() / "events.jsonl";
    ASSERT_TRUE(events->OpenFile(file.string(), world->log()));
    eng::Log::set_enabled(false);
    AnalyticsScript& relay = world->create("Relay").add_component<AnalyticsScript>();
    ::testing::internal::CaptureStderr();
    const std::string long_value(900, 'v'); // lines that do not fit the pages evenly
    // 200 events of more than 900 bytes each offer over 180,000 bytes to fill the disk; the loop
    // ends early once the log has stopped.
    for (int i = 0; i < 200 && !events->stopped(); ++i) {
        relay.AddEvent("level_start", {{"level_index", std::to_string(i)}, {"pad", long_value}});
    }
    // Sent after the stop to show that a later event neither reaches the file nor causes a second
    // message.
    relay.AddEvent("after_the_stop");
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Switched back on before the assertions, because a failing ASSERT returns at once and would
    // leave logging off for the tests that follow.
    eng::Log::set_enabled(true);
    ASSERT_TRUE(events->stopped()) << "the disk never filled";
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Must hold before back() is called, which is undefined on an empty string.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "a half line was left at the end";
    EXPECT_EQ(text.find("after_the_stop"), std::string::npos);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no further events are written"), std::string::npos) << said;
}

// A FIFO named as the file is refused at once: a blocking open would wait for a reader.
TEST_F(EventFile, AFifoIsRefusedWithoutWaiting) {
    const fs::path fifo = root / "events.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(events->OpenFile(fifo.string(), world->log()));
    EXPECT_THAT(log, ElementsAre(::testing::HasSubstr("it is a FIFO, not a file")));
}

TEST_F(EventFile, APromotionClickReachesTheRelay) {
    world->create("Relay").add_component<AnalyticsScript>();
    eng::GameObject& button = world->create("Promo");
    // The component is added to an inactive object, so connecting the click must not depend on the
    // button being active.
    button.set_active(false);
    PromoClickController& promo = button.add_component<PromoClickController>();
    ConnectPromoClicks(promo);
    // Ends the test if nothing was connected, since the next line invokes the handler directly in
    // place of a real click.
    ASSERT_TRUE(promo.onPromoClicked);
    promo.onPromoClicked();
    EXPECT_EQ(EventNames(), std::vector<std::string>{"PromoClicked"});
}

} // namespace
} // namespace race_test
