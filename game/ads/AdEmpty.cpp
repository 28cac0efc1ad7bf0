/*
 * Connects the game's buttons and dialogs to the advertising calls and hands out the rewards. One
 * live instance, kept across scene loads, is shared through Instance, and AdTag decides whether
 * reward and quit requests go to AdvertisingSystem or are settled here at once. A reward action
 * waits in onReward until ReceiveRewardFromAndroid runs it, so it has to be stored before
 * ADShowReward is called. Dialogs are found by path when first needed, and their buttons are wired
 * at that moment.
 */
#include "game/ads/AdEmpty.h"

#include "engine/app/Application.h"
#include "engine/app/HostMessageQueue.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ads/AdvertisingSystem.h"

#include <exception>
#include <string_view>
#include <utility>

// Empty until an awake claims it, so readers test it for null or go through Bridge().
eng::Handle<AdEmpty> AdEmpty::Instance;
// While false, ADShowReward reports the award back at once and quitting closes the application
// directly. The host operation SetAdTagToTrue switches both to AdvertisingSystem.
bool AdEmpty::AdTag = false;

const char* const AdEmpty::RewardTexts[8] = {
    "观看广告增加金币", "观看广告增加生命值", "观看广告增加钻石", "观看广告解锁皮肤",
    "观看广告免费复活", "观看广告解锁格子",   "观看广告解锁角色", "观看广告解锁地图",
};

namespace {

constexpr const char* RewardDialogPath = "CustomCanvas/Panel/RewardDialog";
constexpr const char* LoopDialogPath = "CustomCanvas/Panel/LoopDialog";
constexpr const char* RewardAward = "Reward";

// A descendant by a path of child names separated by '/'.
eng::GameObject* FindPath(eng::GameObject& root, std::string_view path) {
    eng::Transform* at = &root.transform();
    while (at != nullptr && !path.empty()) {
        // Each pass takes one name: "A/B" looks up A, then B under it. Without a slash the whole
        // rest is the last name and the path becomes empty, which ends the loop. A missing name
        // ends it with null; an empty path gives the root itself.
        const std::size_t slash = path.find('/');
        at = at->find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at ? &at->game_object() : nullptr;
}

eng::Button* ButtonAt(eng::GameObject& dialog, std::string_view name) {
    eng::GameObject* object = FindPath(dialog, name);
    return object ? object->get_component<eng::Button>() : nullptr;
}

} // namespace

// The first live instance wins. A later one destroys its own object and returns before it touches
// Instance or registers host operations.
void AdEmpty::awake() {
    AdEmpty* live = Instance.get();
    if (live != nullptr && live != this) {
        world().log().info("销毁自身");
        world().destroy(game_object());
        return;
    }
    world().log().info("赋值自身instance");
    Instance = this;
    // Keeps the pending reward action and the remembered dialogs alive when the scene changes.
    game_object().dont_destroy_on_load();
    RegisterHostOperations();
}

void AdEmpty::RegisterHostOperations() {
    auto* queue = world().system<eng::HostMessageQueue>();
    // In a world without a host queue the operations stay unregistered, but the methods can still
    // be called directly.
    if (queue == nullptr) {
        return;
    }
    // Only these two are the host's to call; a message naming anything else is dropped.
    queue->add_operation(*this, "SetAdTagToTrue", [this](const std::string&) { SetAdTagToTrue(); });
    queue->add_operation(*this, "ReceiveRewardFromAndroid",
                         [this](const std::string& report) { ReceiveRewardFromAndroid(report); });
}

void AdEmpty::start() {
    // The bridge silences the engine's log for the rest of the run.
    eng::Log::set_enabled(false);
}

// Picks the object that holds the pending action. ReceiveRewardFromAndroid runs only the live
// instance's onReward, so an action stored on another copy would not run.
AdEmpty& AdEmpty::Bridge() {
    AdEmpty* live = Instance.get();
    return live ? *live : *this;
}

// --- host calls ---------------------------------------------------------------------

void AdEmpty::ADShowKaiPing() {
    AdvertisingSystem::ADShowKaiPing(world());
}
void AdEmpty::ADShowBanner() {
    AdvertisingSystem::ADShowBanner(world());
}
void AdEmpty::ADShowNative() {
    AdvertisingSystem::ADShowNative(world());
}
void AdEmpty::ADShowNative_IntervalTime() {
    AdvertisingSystem::ADShowNative_IntervalTime(world());
}
void AdEmpty::ADShowNative_IntervalNumber() {
    AdvertisingSystem::ADShowNative_IntervalNumber(world());
}
void AdEmpty::ADShowChaPing() {
    AdvertisingSystem::ADShowChaPing(world());
}
void AdEmpty::ADShowMoreExciting() {
    AdvertisingSystem::ADShowMoreExciting(world());
}
void AdEmpty::ADShowMobileType() {
    AdvertisingSystem::ADShowMobileType(world());
}
void AdEmpty::YinSiZhengCe() {
    AdvertisingSystem::YinSiZhengCe(world());
}
void AdEmpty::ADShowQuit() {
    ADShowQuit_Static(world());
}

// The static forms take the world as an argument, so a caller needs no AdEmpty object to make the
// request.
void AdEmpty::ADShowKaiPing_Static(eng::World& world) {
    AdvertisingSystem::ADShowKaiPing(world);
}
void AdEmpty::ADShowBanner_Static(eng::World& world) {
    AdvertisingSystem::ADShowBanner(world);
}
void AdEmpty::ADShowNative_Static(eng::World& world) {
    AdvertisingSystem::ADShowNative(world);
}
void AdEmpty::ADShowNative_IntervalTime_Static(eng::World& world) {
    AdvertisingSystem::ADShowNative_IntervalTime(world);
}
void AdEmpty::ADShowNative_IntervalNumber_Static(eng::World& world) {
    AdvertisingSystem::ADShowNative_IntervalNumber(world);
}
void AdEmpty::ADShowChaPing_Static(eng::World& world) {
    AdvertisingSystem::ADShowChaPing(world);
}
void AdEmpty::ADShowMoreExciting_Static(eng::World& world) {
    AdvertisingSystem::ADShowMoreExciting(world);
}
void AdEmpty::ADShowMobileType_Static(eng::World& world) {
    AdvertisingSystem::ADShowMobileType(world);
}
void AdEmpty::YinSiZhengCe_Static(eng::World& world) {
    AdvertisingSystem::YinSiZhengCe(world);
}
// With AdTag set the application is not told to quit here; the request is passed on instead.
void AdEmpty::ADShowQuit_Static(eng::World& world) {
    if (AdTag) {
        AdvertisingSystem::ADShowQuit(world);
        return;
    }
    if (auto* application = world.system<eng::Application>()) {
        application->quit();
    }
}

void AdEmpty::Btn_DisableShowBanner() {
    AdvertisingSystem::DisableShowBanner(world());
}
void AdEmpty::Btn_EnableShowBanner() {
    AdvertisingSystem::EnableShowBanner(world());
}
void AdEmpty::Btn_CloseNativeAd() {
    AdvertisingSystem::DestroyNativeAd(world());
}

// --- rewards ------------------------------------------------------------------------

void AdEmpty::SetAdTagToTrue() {
    AdTag = true;
}

void AdEmpty::ADShowReward(const std::string& award) {
    if (AdTag) {
        AdvertisingSystem::ADShowReward(world(), award);
        return;
    }
    // No advert is requested on this path: the award itself serves as the report, so "Reward"
    // passes the check and the pending action runs before this call returns.
    world().log().info("ADShowReward:" + award);
    ReceiveRewardFromAndroid(award);
}

void AdEmpty::ReceiveRewardFromAndroid(const std::string& rewardIndex) {
    AdEmpty* live = Instance.get();
    // The report must be exactly "Reward"; "reward" or "Reward_fail" grants nothing, and the
    // pending action then stays stored.
    const bool granted =
        rewardIndex.find("fail") == std::string::npos && rewardIndex == RewardAward;
    if (granted && live != nullptr && live->onReward) {
        // Cleared before it runs: a reward reported again (even from inside the action)
        // finds nothing to run, and an action that offers a new reward keeps that one.
        Action action = std::move(live->onReward);
        live->onReward = nullptr;
        // A std::exception from the action is logged and goes no further, so the time scale below
        // is still restored.
        try {
            action();
        } catch (const std::exception& error) {
            world().log().error(std::string("Reward action failed: ") + error.what());
        }
    }
    // Game time runs again after every report, granted or not.
    world().time().set_time_scale(1.0f);
}

// An empty text skips the dialog and requests the reward at once. The action must be stored first
// there, because without AdTag it runs inside ADShowReward. With a text, the action waits for
// Btn_Yes.
void AdEmpty::ShowRewardPanel(const std::string& dialog, Action action) {
    if (dialog.empty()) {
        Bridge().onReward = std::move(action);
        ADShowReward(RewardAward);
        return;
    }
    if (eng::Text* text = DialogText()) {
        text->text = dialog;
    }
    SetShown(RewardDialog(), true);
    Bridge().onReward = std::move(action);
}

void AdEmpty::ShowRewardPanel(const std::string& dialog) {
    Bridge().onReward = [dialog] {
        for (const char* reward : RewardTexts) {
            if (dialog.find(reward) != std::string::npos) {
                break; // no reward is attached to any of the texts
            }
        }
    };
    if (eng::Text* text = DialogText()) {
        text->text = dialog;
    }
    SetShown(RewardDialog(), true);
    ADShowReward(RewardAward);
}

void AdEmpty::EnableFly() {
    // The empty text means no dialog. The action looks up Instance when it runs instead of
    // capturing this object, so the flag lands on whichever instance is live then.
    ShowRewardPanel("", [] {
        if (AdEmpty* live = Instance.get()) {
            live->isFly = true;
        }
    });
}

// --- dialogs ------------------------------------------------------------------------

void AdEmpty::SetShown(eng::GameObject* dialog, bool shown) {
    if (dialog != nullptr) {
        dialog->set_active(shown);
    }
}

// Returns the remembered dialog while its handle still resolves, otherwise searches and wires yes
// and no to its buttons. A missing button is skipped, and a missing dialog gives null, which
// SetShown accepts.
eng::GameObject* AdEmpty::FindDialog(eng::Handle<eng::GameObject>& remembered, const char* path,
                                     void (AdEmpty::*yes)(), void (AdEmpty::*no)()) {
    if (eng::GameObject* known = remembered.get()) {
        return known;
    }
    eng::GameObject* tree_root = Instance ? &Instance->game_object() : &game_object();
    eng::GameObject* dialog = FindPath(*tree_root, path);
    // A failed search stores null, so the next call searches again.
    remembered = dialog;
    if (dialog == nullptr) {
        return nullptr;
    }
    // Wired at the first successful lookup only, so each button has one handler.
    if (eng::Button* button = ButtonAt(*dialog, "Button_No")) {
        button->on_click.add_listener(*this, [this, no] { (this->*no)(); });
    }
    if (eng::Button* button = ButtonAt(*dialog, "Button_Yes")) {
        button->on_click.add_listener(*this, [this, yes] { (this->*yes)(); });
    }
    return dialog;
}

eng::GameObject* AdEmpty::RewardDialog() {
    return FindDialog(rewardDialog, RewardDialogPath, &AdEmpty::Btn_Yes, &AdEmpty::Btn_No);
}

eng::GameObject* AdEmpty::LoopDialog() {
    return FindDialog(loopDialog, LoopDialogPath, &AdEmpty::Btn_YesLoop, &AdEmpty::Btn_NoLoop);
}

// Goes through RewardDialog, so asking for the text can also be what first finds and wires the
// dialog.
eng::Text* AdEmpty::DialogText() {
    eng::GameObject* dialog = RewardDialog();
    eng::GameObject* text = dialog ? FindPath(*dialog, "Text_Dialog") : nullptr;
    return text ? text->get_component<eng::Text>() : nullptr;
}

// Looks among this object's own children first, then across the world by tag. The result is
// remembered, so the searches repeat only while nothing is known.
eng::GameObject* AdEmpty::m_Canvas() {
    if (eng::GameObject* known = canvas.get()) {
        return known;
    }
    eng::GameObject* found = FindPath(game_object(), "CustomCanvas");
    if (found == nullptr) {
        found = world().find_with_tag("CustomCanvas");
    }
    canvas = found;
    return found;
}

void AdEmpty::Btn_Yes() {
    // Time has to stop before the request. Without AdTag the report arrives inside ADShowReward
    // and sets the scale back to 1; stopping time afterwards would leave the game frozen.
    world().time().set_time_scale(0.0f);
    SetShown(RewardDialog(), false);
    ADShowReward(RewardAward);
}

void AdEmpty::Btn_No() {
    SetShown(RewardDialog(), false);
    AdvertisingSystem::ADShowChaPing(world());
}

void AdEmpty::ShowLoopDialog() {
    // In the scene with build index 0 neither the advert nor the dialog appears.
    if (world().scenes().active_build_index() == 0) {
        return;
    }
    AdvertisingSystem::ADShowNative(world());
    SetShown(LoopDialog(), true);
}

void AdEmpty::Btn_YesLoop() {
    world().time().set_time_scale(0.0f);
    SetShown(LoopDialog(), false);
    // Btn_No leaves a refused action stored, so an empty one replaces it before the request.
    // Otherwise a yes here could run the action of an earlier reward dialog.
    Bridge().onReward = [] {};
    ADShowReward(RewardAward);
}

// The time scale needs no restoring here, since only the yes buttons stop it.
void AdEmpty::Btn_NoLoop() {
    SetShown(LoopDialog(), false);
    AdvertisingSystem::ADShowChaPing(world());
}
