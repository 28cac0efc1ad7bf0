/*
 * Drives the ad bridge AdEmpty from both sides: tests call it as the game does, the host's answers
 * arrive as queued messages, and a recording Java host notes the calls made to it. A reward waits
 * in onReward until the host reports exactly "Reward". Before the host announces itself through
 * SetAdTagToTrue, the bridge grants rewards and quits by itself. It also switches the log off when
 * it starts, so tests that read later log lines turn it on again and clear it first.
 */
#include "MenuFixture.h"

#include "engine/app/JavaException.h"
#include "game/ads/AdvertisingSystem.h"

#include <stdexcept>

// Reaches the bridge's private loop dialog, which only scenes' own code would open.
struct AdEmptyTestAccess {
    static void ShowLoopDialog(AdEmpty& bridge) { bridge.ShowLoopDialog(); }
};

namespace menus_test {
namespace {

class AdEmptyTest : public MenuFixture {
protected:
    AdEmpty& Bridge() { return *AdEmpty::Instance; }
    // A host message, delivered at the start of the next frame.
    void Report(const std::string& text) {
        queue->post(UIScene::BridgeObject, "ReceiveRewardFromAndroid", text);
        Frames(1);
    }
    // After this, rewards and quitting go through the host. The assertion stops this helper early
    // if the message did not arrive.
    void Announce() {
        queue->post(UIScene::BridgeObject, "SetAdTagToTrue", "");
        Frames(1);
        ASSERT_TRUE(AdEmpty::AdTag);
    }
    int runs = 0;
    // The action counts its runs, which tells a reward granted twice from one granted once.
    AdEmpty::Action Counting() {
        return [this] { ++runs; };
    }
    eng::GameObject* Dialog(const char* name) {
        return Object(std::string("AdEmpty/CustomCanvas/Panel/") + name);
    }
};

TEST_F(AdEmptyTest, WithoutTheHostAnnouncementRewardsAreGrantedAtOnceAndQuitQuits) {
    StartMenu();
    // Game time is stopped first, so the check for 1 below shows that granting the reward restarts
    // it.
    world->time().set_time_scale(0.0f);
    Bridge().ShowRewardPanel("", Counting());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(world->time().time_scale(), 1.0f);
    EXPECT_EQ(host->count("ADShowReward"), 0u);
    Bridge().ADShowQuit();
    EXPECT_TRUE(application->quit_requested());
    EXPECT_EQ(host->count("ADShowQuit"), 0u);
}

TEST_F(AdEmptyTest, WithTheHostARewardRunsOnceWhenReportedAndOnlyForExactlyReward) {
    StartMenu();
    Announce();
    Bridge().ShowRewardPanel("", Counting());
    EXPECT_EQ(host->calls(),
              (std::vector<eng::RecordingJavaHost::Call>{{"ADShowReward", {"Reward"}}}));
    EXPECT_EQ(runs, 0) << "waits for the report";

    // Each of these grants nothing, keeps the reward pending and restores game time.
    for (const char* report :
         {"Rewardfail", "Reward fail", "failReward", "reward", "REWARD", "Reward ", ""}) {
        SCOPED_TRACE(report);
        // Stopped again before each report, so that every one of them has to restore it.
        world->time().set_time_scale(0.0f);
        Report(report);
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(static_cast<bool>(Bridge().onReward));
        EXPECT_EQ(world->time().time_scale(), 1.0f);
    }
    Report("Reward");
    // The first report runs the action and clears onReward, so the repeat finds nothing to run.
    Report("Reward");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(static_cast<bool>(Bridge().onReward));
}

TEST_F(AdEmptyTest, RewardDialogWaitsForYesAndNoLeavesTheOfferPending) {
    StartMenu();
    Announce();
    Bridge().ShowRewardPanel("观看广告增加金币", Counting());
    ASSERT_NE(Dialog("RewardDialog"), nullptr);
    EXPECT_TRUE(Dialog("RewardDialog")->active_self());
    EXPECT_EQ(LabelText("AdEmpty/CustomCanvas/Panel/RewardDialog/Text_Dialog"), "观看广告增加金币");
    EXPECT_TRUE(host->calls().empty());

    // Declining closes the dialog and makes the host call ADShowChaPing, but the offer stays in
    // onReward.
    Tap("AdEmpty/CustomCanvas/Panel/RewardDialog/Button_No");
    EXPECT_FALSE(Dialog("RewardDialog")->active_self());
    EXPECT_EQ(host->calls(), (std::vector<eng::RecordingJavaHost::Call>{{"ADShowChaPing", {}}}));
    EXPECT_TRUE(static_cast<bool>(Bridge().onReward));

    // Shows the same dialog a second time. If its button handlers were added again on each
    // showing, the tap on Yes would ask the host twice.
    Bridge().ShowRewardPanel("again", Counting());
    Tap("AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes");
    EXPECT_EQ(world->time().time_scale(), 0.0f) << "game time stops for the video";
    EXPECT_EQ(host->count("ADShowReward"), 1u);
    EXPECT_EQ(host->count("ADShowChaPing"), 1u) << "one handler per button";
    Report("Reward");
    // One run, not two: the second offer replaced the one left pending after No.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(world->time().time_scale(), 1.0f);
}

TEST_F(AdEmptyTest, LoopDialogIsNeverShownInTheFirstScene) {
    StartWorld();
    // Built like the menu scene, so the two differ in name and build index, and the index decides
    // whether the dialog may open.
    world->scenes().add("Second", UIScene::Build);
    world->scenes().load(UIScene::Name);
    Frames(2);
    ASSERT_EQ(world->scenes().active_build_index(), 0);
    AdEmptyTestAccess::ShowLoopDialog(Bridge());
    EXPECT_TRUE(host->calls().empty());
    EXPECT_FALSE(Dialog("LoopDialog")->active_self());

    // The bridge outlives the scene change, so Bridge() can still be used here.
    world->scenes().load("Second");
    Frames(2);
    AdEmptyTestAccess::ShowLoopDialog(Bridge());
    EXPECT_EQ(host->calls(), (std::vector<eng::RecordingJavaHost::Call>{{"ADShowNative", {}}}));
    EXPECT_TRUE(Dialog("LoopDialog")->active_self());
    // A pending reward is planted to show that Yes overwrites it. With no announcement made, the
    // loop dialog's own reward is granted at once and the host is not asked.
    Bridge().onReward = Counting();
    Tap("AdEmpty/CustomCanvas/Panel/LoopDialog/Button_Yes");
    EXPECT_EQ(runs, 0) << "the loop dialog's reward replaces the pending one and does nothing";
    EXPECT_EQ(world->time().time_scale(), 1.0f) << "granted at once without the host";
    AdEmptyTestAccess::ShowLoopDialog(Bridge());
    Tap("AdEmpty/CustomCanvas/Panel/LoopDialog/Button_No");
    EXPECT_EQ(host->count("ADShowChaPing"), 1u);
}

TEST_F(AdEmptyTest, ASecondBridgeRemovesItselfAndLeavesTheFirstAsItWas) {
    StartMenu();
    // Copied now because the log is cleared below.
    const std::vector<std::string> first_wake(log.begin(), log.end());
    EXPECT_NE(std::find(first_wake.begin(), first_wake.end(), "赋值自身instance"),
              first_wake.end());
    EXPECT_FALSE(eng::Log::enabled()) << "the first bridge silences the log when it starts";
    Announce();
    AdEmpty* first = &Bridge();
    first->onReward = Counting();

    // The first bridge turned the log off, and the second one's message would be lost without
    // this.
    eng::Log::set_enabled(true);
    log.clear();
    world->scenes().load(UIScene::Name); // the menu again: it brings another bridge
    Frames(2);
    EXPECT_EQ(log.front(), "销毁自身");
    // The static Instance must not move to the newcomer, which would lose the announcement's
    // listener and the pending reward.
    EXPECT_EQ(&Bridge(), first);
    EXPECT_TRUE(AdEmpty::AdTag);
    EXPECT_TRUE(static_cast<bool>(first->onReward));
    EXPECT_EQ(world->find_components<AdEmpty>(true).size(), 1u);
    Report("Reward");
    EXPECT_EQ(runs, 1) << "the surviving bridge still answers the host";
}

TEST_F(AdEmptyTest, AHostThatLacksOrFailsAMethodLeavesTheGameAsItWas) {
    StartMenu();
    Announce();
    // Two ways to go wrong: one method is refused, the other throws. Neither may reach the game as
    // an exception, and the refused call is still counted.
    host->refuse("ADShowReward");
    host->fail("ADShowChaPing", "the host's method threw");
    Bridge().ShowRewardPanel("", Counting());
    Bridge().ADShowChaPing();
    Bridge().ADShowBanner();
    EXPECT_EQ(host->count("ADShowReward"), 1u);
    EXPECT_EQ(host->count("ADShowBanner"), 1u) << "later calls still made";
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(static_cast<bool>(Bridge().onReward)) << "pending until a report comes";
}

TEST_F(AdEmptyTest, OnlyRegisteredOperationsReachTheBridge) {
    StartMenu();
    eng::Log::set_enabled(true);
    log.clear();
    // Planted so that a misdirected "Reward" would show up in runs.
    Bridge().onReward = Counting();
    // ADShowQuit is a real method of the bridge, and with no announcement it would quit the game,
    // so the check below would catch it getting through. The third message names a valid operation
    // on the wrong object, the fourth an object that does not exist.
    queue->post(UIScene::BridgeObject, "ADShowQuit", "");
    queue->post(UIScene::BridgeObject, "Btn_Yes", "");
    queue->post("Canvas", "ReceiveRewardFromAndroid", "Reward");
    queue->post("NoSuchObject", "SetAdTagToTrue", "");
    Frames(1);
    EXPECT_FALSE(application->quit_requested());
    EXPECT_FALSE(AdEmpty::AdTag);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(log.size(), 4u) << "each dropped message is logged";
}

TEST_F(AdEmptyTest, HostCallsUseTheirMethodNamesAndLogLines) {
    StartMenu();
    eng::Log::set_enabled(true);
    log.clear();
    Bridge().ADShowMoreExciting();
    Bridge().Btn_CloseNativeAd();
    Bridge().Btn_DisableShowBanner();
    AdEmpty::ADShowNative_IntervalTime_Static(*world);
    // The calls above reach the host without the announcement; quitting needs it, or the
    // application would quit by itself.
    AdEmpty::AdTag = true;
    Bridge().ADShowQuit();
    EXPECT_EQ(host->calls(),
              (std::vector<eng::RecordingJavaHost::Call>{{"MoreExciting", {}},
                                                         {"DestroyNativeAd", {}},
                                                         {"DisableShowBanner", {}},
                                                         {"ADShowNative_IntervalTime", {}},
                                                         {"ADShowQuit", {}}}));
    // Four lines for five calls: ADShowQuit logs nothing. The logged name can also differ from the
    // host's, as with CloseNativeAd and DestroyNativeAd.
    EXPECT_EQ(log, (std::vector<std::string>{"ADShowMoreExciting", "CloseNativeAd",
                                             "DisableShowBanner", "ADShowNative_IntervalTime"}));
    EXPECT_FALSE(application->quit_requested());
}

TEST_F(AdEmptyTest, TextKeyedRewardShowsTheDialogAndRequestsAtOnce) {
    StartMenu();
    Announce();
    // This overload takes no action and does not wait for Yes: the dialog opens and the host is
    // asked in the same call.
    Bridge().ShowRewardPanel(std::string("观看广告免费复活"));
    EXPECT_TRUE(Dialog("RewardDialog")->active_self());
    EXPECT_EQ(host->count("ADShowReward"), 1u);
    Report("Reward");
    EXPECT_FALSE(static_cast<bool>(Bridge().onReward));

    // The flag is set by the report, through the same pending reward as any other offer.
    Bridge().EnableFly();
    Report("Reward");
    EXPECT_TRUE(Bridge().isFly);
}

} // namespace
} // namespace menus_test
