#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

// The bridge to the host application's advertising service. The first bridge to wake
// lives for the whole run (later copies remove themselves); it wraps every host call,
// holds the pending reward, receives the host's reports and owns two dialogs in its own
// object tree:
//   "CustomCanvas/Panel/RewardDialog" with "Text_Dialog", "Button_Yes", "Button_No"
//   "CustomCanvas/Panel/LoopDialog"   with "Button_Yes", "Button_No"
//
// Until the host announces itself (SetAdTagToTrue) a reward request is granted at once
// and a quit request quits. The host reaches the bridge only through the operations it
// registers with the host messages: SetAdTagToTrue and ReceiveRewardFromAndroid.
class AdEmpty : public eng::Component {
public:
    using Action = std::function<void()>;

    // The surviving bridge.
    static eng::Handle<AdEmpty> Instance;
    // The host has announced its advertising service; never cleared once set.
    static bool AdTag;
    // The reward texts a text-keyed reward looks for, in the order it looks.
    static const char* const RewardTexts[8];

    // The pending reward: what to do when the host reports a finished video. At most one;
    // replaced by each offer, cleared once it has run. Never capture a scene component's
    // `this` here: the action can outlive the scene that offered it.
    Action onReward;
    // Set by the reward of EnableFly; nothing reads it.
    bool isFly = false;

    void awake() override;
    void start() override;

    // Host calls (see AdvertisingSystem).
    void ADShowKaiPing();
    void ADShowBanner();
    void ADShowNative();
    void ADShowNative_IntervalTime();
    void ADShowNative_IntervalNumber();
    void ADShowChaPing();
    void ADShowMoreExciting();
    void ADShowMobileType();
    void YinSiZhengCe();
    // With AdTag: the host's quit advertisement; without: quits the application.
    void ADShowQuit();
    static void ADShowKaiPing_Static(eng::World& world);
    static void ADShowBanner_Static(eng::World& world);
    static void ADShowNative_Static(eng::World& world);
    static void ADShowNative_IntervalTime_Static(eng::World& world);
    static void ADShowNative_IntervalNumber_Static(eng::World& world);
    static void ADShowChaPing_Static(eng::World& world);
    static void ADShowMoreExciting_Static(eng::World& world);
    static void ADShowMobileType_Static(eng::World& world);
    static void YinSiZhengCe_Static(eng::World& world);
    static void ADShowQuit_Static(eng::World& world);

    // Reward request: with AdTag the host is asked; without, `award` stands as its report.
    void ADShowReward(const std::string& award);
    // The host's report of the last video: exactly "Reward" runs the pending reward once;
    // anything else (a text with "fail" in it, another letter case) grants nothing. Game
    // time runs again in every case.
    void ReceiveRewardFromAndroid(const std::string& rewardIndex);
    void SetAdTagToTrue();

    // Offers a reward: with an empty `dialog` the video is requested at once; otherwise
    // the reward dialog shows `dialog` and the video waits for "Button_Yes".
    void ShowRewardPanel(const std::string& dialog, Action action);
    // Shows the reward dialog and requests the video at once; the reward only looks for
    // the reward texts in `dialog`.
    void ShowRewardPanel(const std::string& dialog);
    // Requests a video at once whose reward sets isFly.
    void EnableFly();

    // Dialog buttons.
    void Btn_Yes();
    void Btn_No();
    void Btn_YesLoop();
    void Btn_NoLoop();
    void Btn_DisableShowBanner();
    void Btn_EnableShowBanner();
    void Btn_CloseNativeAd();

    // The dialogs, looked up under this object on first use and wired then; null when
    // the path is missing.
    eng::GameObject* LoopDialog();
    eng::GameObject* RewardDialog();
    // "Text_Dialog" of the reward dialog.
    eng::Text* DialogText();
    // The "CustomCanvas" child, else the object tagged "CustomCanvas".
    eng::GameObject* m_Canvas();

private:
    friend struct AdEmptyTestAccess;

    // The bridge whose onReward is meant: the surviving one, else this.
    AdEmpty& Bridge();
    eng::GameObject* FindDialog(eng::Handle<eng::GameObject>& remembered, const char* path,
                                void (AdEmpty::*yes)(), void (AdEmpty::*no)());
    static void SetShown(eng::GameObject* dialog, bool shown);
    void ShowLoopDialog();
    void RegisterHostOperations();

    eng::Handle<eng::GameObject> loopDialog;
    eng::Handle<eng::GameObject> rewardDialog;
    eng::Handle<eng::GameObject> canvas;
};
