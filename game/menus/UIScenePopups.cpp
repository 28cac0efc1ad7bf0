// The popups of the menu scene, and the rate popup nothing opens.
#include "game/menus/CarUnlockPopupMenu.h"
#include "game/menus/CongratsPopup.h"
#include "game/menus/ControlsMenuManager.h"
#include "game/menus/EnviornmentSelectionMenu.h"
#include "game/menus/EnvironmentPopupManager.h"
#include "game/menus/FullScreenSwitch.h"
#include "game/menus/InterfaceScaleChoice.h"
#include "game/menus/LevelSelectionMenuManager.h"
#include "game/menus/LevelUpMenuManager.h"
#include "game/menus/Loading.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/OptionSwitch.h"
#include "game/menus/OutOfCashMenu.h"
#include "game/menus/RateUIMenuManager.h"
#include "game/menus/ScoresMenuManager.h"
#include "game/menus/SettingMenuManger.h"
#include "game/menus/UISceneParts.h"
#include "game/menus/UIWidgets.h"
#include "game/menus/VehicleMenuManager.h"
#include "game/menus/VehicleMenuManagerOffRoad.h"
#include "game/progress/DefaultGameData.h"

namespace UIScene {

using namespace UIWidgets;

namespace {

// A popup: a dimmed full-screen backdrop (which takes the taps meant for the page below)
// and a centred window. Returns the window; the popup is the window's parent.
eng::GameObject& Popup(eng::World& world, eng::GameObject& layer, const char* name,
                       const char* title, glm::vec2 size = {640, 400}) {
    // The layer holds the popup, the popup holds the backdrop and the window, and the window holds
    // the background, the title and whatever the caller adds. It is built hidden; showing or
    // hiding the outer object takes the backdrop along with the window.
    eng::GameObject& popup = Panel(world, layer, name, Fill(), false);
    Picture(world, popup, "Backdrop", Fill(), "ui/dim").color = {0.0f, 0.0f, 0.0f, 0.6f};
    eng::GameObject& window = Panel(world, popup, "Window", Fitted(Fill(), size));
    Picture(world, window, "Background", Fill(), "ui/popup");
    Label(world, window, "Title", Band(0.04f, 0.2f, 24.0f), title);
    return window;
}

// Climbs from the window back to the popup, so it is right only for a window that Popup returned.
// The builders below put the popup's main component on this outer object and return it, because it
// is the one to be shown and hidden.
eng::GameObject& Owner(eng::GameObject& window) {
    return window.transform().parent()->game_object();
}

// The close button every popup but the loading and advertisement notices has.
void CloseButton(eng::World& world, eng::GameObject& window, MainMenuManager& menu,
                 const char* caption = "Close", glm::vec2 at = {0.5f, 0.85f}) {
    // The object is named "Close" whatever the caption says, so a button reading "Cancel" or "No
    // thanks" is still found under "Close".
    Bind(Button(world, window, "Close", At(at, {200, 64}), caption), menu,
         &MainMenuManager::CloseSubMenu);
}

// The two-button popups: the offer's button on the left, "Cancel" or the like on the right.
eng::Button& ConfirmButton(eng::World& world, eng::GameObject& window, const char* name,
                           const char* caption) {
    // The button comes back unbound and the caller gives it its action. In the standard 640 wide
    // window it is centred at 192 and spans 82 to 302, while the cancel button spans 348 to 548,
    // so the two stay 46 apart.
    return Button(world, window, name, At({0.3f, 0.82f}, {220, 72}), caption);
}
void CancelButton(eng::World& world, eng::GameObject& window, MainMenuManager& menu,
                  const char* caption) {
    // Cancelling is plain closing: the same button and handler as CloseButton, moved to the right
    // at the confirm button's height.
    CloseButton(world, window, menu, caption, {0.7f, 0.82f});
}

// A row of a popup from fraction `top` to `bottom`: `caption` on the left, an empty value
// label on the right (returned) for the popup to fill.
eng::Text& CaptionedValue(eng::World& world, eng::GameObject& window, const char* captionName,
                          const char* caption, const char* valueName, float top, float bottom) {
    Label(world, window, captionName, Area({0.1f, top}, {0.5f, bottom}), caption);
    return Label(world, window, valueName, Area({0.5f, top}, {0.9f, bottom}), "");
}

// The reward popups' "Collect": hands out the reward, then closes the popup.
template <class RewardPopup>
void CollectButton(eng::World& world, eng::GameObject& window, RewardPopup& popup,
                   MenuParts& parts) {
    // The click runs long after this function has returned, so the lambda keeps its own handles
    // instead of references to the parameters. RewardPopup can be any component with a giveReward
    // method; CongratsPopup and LevelUpMenuManager use it here.
    eng::Handle<RewardPopup> owner = popup;
    eng::Handle<MainMenuManager> menu = parts.menu;
    Bind(Button(world, window, "Collect", At({0.5f, 0.82f}, {240, 72}), "Collect"), popup,
         [owner, menu] {
             owner->giveReward();
             if (menu) {
                 menu->CloseSubMenu();
             }
         });
}

// Runs `action` on the garage that is on show, then closes the popup.
template <class Garage, class OffRoad>
auto OnShownGarage(MenuParts& parts, Garage garage_action, OffRoad off_road_action) {
    // The pointers are copied out of parts now, at build time, so the garages and the off-road
    // panel must already be in parts; one set later would not reach the returned action.
    eng::Handle<VehicleMenuManager> garage = parts.garage;
    eng::Handle<VehicleMenuManagerOffRoad> offRoad = parts.offRoad;
    eng::Handle<eng::GameObject> offRoadPanel = parts.offRoadPanel;
    eng::Handle<MainMenuManager> menu = parts.menu;
    return [=] {
        // Which garage is on show is decided at each click, not when the popup is built. The
        // off-road action runs if its panel is active and its manager exists; in every other case
        // the ordinary garage gets the action, if there is one.
        if (offRoadPanel && offRoadPanel->active_in_hierarchy() && offRoad) {
            off_road_action(*offRoad);
        } else if (garage) {
            garage_action(*garage);
        }
        // The popup closes whichever branch ran, even if neither garage was there to act.
        if (menu) {
            menu->CloseSubMenu();
        }
    };
}

// A switch that keeps one of the player's options.
void OptionToggle(eng::World& world, eng::GameObject& window, const char* name, const Place& at,
                  const char* caption, bool PlayerOptions::*option) {
    // The option is passed as a pointer to a bool member of PlayerOptions, so one OptionSwitch
    // class serves every such field: a new option needs a field and one more call of this
    // function.
    eng::Toggle& toggle = Switch(world, window, name, at, caption);
    auto& keeper = toggle.game_object().add_component<OptionSwitch>();
    keeper.toggle = toggle;
    keeper.option = option;
    // Added after the toggle and the option are set, so the keeper is complete before it can hear
    // a change. It sits on the toggle's own object, which keeps the captured reference good for as
    // long as the toggle is there.
    toggle.on_value_changed.add_listener(keeper, [&keeper](bool on) { keeper.OnSwitch(on); });
}

// The interface size: smaller, the size in words, larger; a row across the settings.
void InterfaceSize(eng::World& world, eng::GameObject& window, float y) {
    // This component sits on the window itself, while the settings' other two managers sit on the
    // popup around it. The label is built blank, for the component to fill in with the size.
    auto& choice = window.add_component<InterfaceScaleChoice>();
    Bind(Button(world, window, "InterfaceSmaller", At({0.2f, y}, {96, 56}), "A-"), choice,
         &InterfaceScaleChoice::Smaller);
    choice.label = Label(world, window, "InterfaceSize", At({0.5f, y}, {320, 48}), "");
    Bind(Button(world, window, "InterfaceLarger", At({0.8f, y}, {96, 56}), "A+"), choice,
         &InterfaceScaleChoice::Larger);
}

eng::GameObject& Settings(eng::World& world, eng::GameObject& layer, MenuParts& parts) {
    // Two switches a row, each wide enough for "Full screen" at the size of the others.
    eng::GameObject& window = Popup(world, layer, "Settings", "Settings", {760, 620});
    // SettingMenuManger goes on the popup and is handed the pictures and the sound switch below;
    // the other switches answer to components of their own.
    auto& settings = Owner(window).add_component<SettingMenuManger>();
    // Each name is at once the object's name, the caption and part of the sprite path: "Tilt"
    // leads to ui/control_Tilt and ui/control_Tilt_chosen. Changing a caption here therefore
    // changes which sprites are asked for, and changing the order changes the number passed to
    // ChangeController.
    const char* names[3] = {"Buttons", "Tilt", "Steering"};
    for (int i = 0; i < 3; ++i) {
        // The centres lie at 0.2, 0.5 and 0.8 of the 760 wide window, 228 apart, so buttons of 180
        // leave 48 between them.
        eng::Button& scheme =
            Button(world, window, names[i],
                   At({0.2f + 0.3f * static_cast<float>(i), 0.3f}, {180, 130}), names[i]);
        Bind(scheme, settings, [&settings, i] { settings.ChangeController(i); });
        eng::Image& picture = *scheme.game_object().get_component<eng::Image>();
        const std::string stem = std::string("ui/control_") + names[i];
        // The plain picture is at index 0 and the chosen one at index 1, for all three schemes.
        std::vector<std::string> sprites{stem, stem + "_chosen"};
        if (i == 0) {
            settings.buttons = picture;
            settings.buttonsSprite = sprites;
        } else if (i == 1) {
            settings.Tilt = picture;
            settings.TiltSprite = sprites;
        } else {
            settings.Steering = picture;
            settings.SteeringSprite = sprites;
        }
    }
    eng::Toggle& sound = Switch(world, window, "Sound", At({0.27f, 0.5f}, {320, 56}), "Sound");
    // The switch's new value is dropped, as ToggleSound takes no argument; the manager holds the
    // switch itself through toggleSound. The full-screen switch below does pass its value on.
    sound.on_value_changed.add_listener(settings, [&settings](bool) { settings.ToggleSound(); });
    settings.toggleSound = sound;
    eng::Toggle& full =
        Switch(world, window, "FullScreen", At({0.27f, 0.615f}, {320, 56}), "Full screen");
    auto& screen = Owner(window).add_component<FullScreenSwitch>();
    screen.toggle = full;
    full.on_value_changed.add_listener(screen, [&screen](bool on) { screen.OnSwitch(on); });
    OptionToggle(world, window, "Ghost", At({0.73f, 0.5f}, {320, 56}), "Ghost",
                 &PlayerOptions::ghost);
    // The lambda copies the menu pointer rather than capturing parts, which is just a bundle for
    // the time of building. The Controls popup is reached from here by its SubMenuNames value, so
    // it depends on its place in BuildPopups' list.
    Bind(Button(world, window, "Controls", At({0.73f, 0.615f}, {320, 56}), "Controls"), *parts.menu,
         [menu = parts.menu] { menu->showSubMenu(SubMenuNames::CONTROLS); });
    // The rows of this window lie at 0.5, 0.615 and 0.73 of its height of 620, about 71 apart,
    // which leaves some 15 between controls 56 high.
    InterfaceSize(world, window, 0.73f);
    CloseButton(world, window, *parts.menu, "Close", {0.5f, 0.865f});
    return Owner(window);
}

// Called twice by BuildPopups, giving two separate popups that share one component class;
// isUpgrade tells the two apart at run time.
eng::GameObject& CarPurchase(eng::World& world, eng::GameObject& layer, MenuParts& parts,
                             bool upgrade) {
    eng::GameObject& window = upgrade ? Popup(world, layer, "CarUpgrade", "Upgrade this bike?")
                                      : Popup(world, layer, "CarUnlock", "Buy this bike?");
    auto& popup = Owner(window).add_component<CarUnlockPopupMenu>();
    popup.isUpgrade = upgrade;
    popup.requiredCoins = Label(world, window, "Price", Band(0.3f, 0.55f, 24.0f), "");
    eng::Button& confirm = ConfirmButton(world, window, "Confirm", upgrade ? "Upgrade" : "Buy");
    if (upgrade) {
        // Upgrading is for the ordinary garage: with the off-road garage on show the empty action
        // runs and the popup simply closes.
        Bind(confirm, popup,
             OnShownGarage(
                 parts, [](VehicleMenuManager& g) { g.upgrade(); },
                 [](VehicleMenuManagerOffRoad&) {}));
    } else {
        // Buying works in both garages, so each gets its own Unlock call.
        Bind(confirm, popup,
             OnShownGarage(
                 parts, [](VehicleMenuManager& g) { g.Unlock(); },
                 [](VehicleMenuManagerOffRoad& g) { g.Unlock(); }));
    }
    CancelButton(world, window, *parts.menu, "Cancel");
    return Owner(window);
}

eng::GameObject& OutOfCash(eng::World& world, eng::GameObject& layer, MenuParts& parts) {
    eng::GameObject& window = Popup(world, layer, "OutOfCash", "Not enough gold");
    auto& popup = Owner(window).add_component<OutOfCashMenu>();
    // Popup returns the window and not its title label, so the label is looked up by name. The
    // string must stay the same as the one Popup uses.
    popup.title = window.transform().find("Title")->game_object().get_component<eng::Text>();
    popup.totalCoins =
        CaptionedValue(world, window, "HaveCaption", "You have", "Total", 0.3f, 0.45f);
    popup.requiredCoins =
        CaptionedValue(world, window, "NeedCaption", "Missing", "Required", 0.5f, 0.65f);
    CloseButton(world, window, *parts.menu);
    return Owner(window);
}

eng::GameObject& EnvironmentUnlock(eng::World& world, eng::GameObject& layer, MenuParts& parts) {
    eng::GameObject& window = Popup(world, layer, "EnvironmentUnlock", "Open these rooftops?");
    auto& popup = Owner(window).add_component<EnvironmentPopupManager>();
    popup.requiredCoins = Label(world, window, "Price", Band(0.3f, 0.55f, 24.0f), "");
    // parts.environments is dereferenced at once, so BuildLevelPage must have set it. Unlike the
    // garage popups, this button has no closing step of its own: UnlockEnviornment is all that is
    // bound.
    Bind(ConfirmButton(world, window, "Buy", "Buy"), *parts.environments,
         &EnviornmentSelectionMenu::UnlockEnviornment);
    CancelButton(world, window, *parts.menu, "Cancel");
    return Owner(window);
}

// There is no close button, so the player can't dismiss this popup from its window and the code
// that shows it has to take it down.
eng::GameObject& LoadingPopup(eng::World& world, eng::GameObject& layer) {
    eng::GameObject& window = Popup(world, layer, "Loading", "Loading...", {560, 200});
    auto& loading = Owner(window).add_component<Loading>();
    Picture(world, window, "BarBackground", Band(0.55f, 0.75f, 40.0f), "ui/bar_background");
    // The bar takes exactly the same band as its background, so the two must be moved or resized
    // together.
    loading.fillBar = Picture(world, window, "Bar", Band(0.55f, 0.75f, 40.0f), "ui/bar");
    return Owner(window);
}

// "Collect" is the one button in this window, so leaving through it always hands out the reward
// first.
eng::GameObject& Congrats(eng::World& world, eng::GameObject& layer, MenuParts& parts) {
    eng::GameObject& window = Popup(world, layer, "Congrats", "Congratulations!");
    auto& popup = Owner(window).add_component<CongratsPopup>();
    popup.requiredCoins = Label(world, window, "Reward", Band(0.3f, 0.55f, 24.0f), "");
    CollectButton(world, window, popup, parts);
    return Owner(window);
}

eng::GameObject& FreeGold(eng::World& world, eng::GameObject& layer, MenuParts& parts) {
    eng::GameObject& window = Popup(world, layer, "FreeGold", "Free gold");
    // The amount is just text here; the payment is made elsewhere, so a change of the reward has
    // to be repeated in this sentence.
    Label(world, window, "Offer", Band(0.3f, 0.55f, 24.0f), "Watch a video for 1000 gold.");
    // The garage's video: the one path whose reward reaches the player (the bridge's).
    Bind(ConfirmButton(world, window, "Watch", "Watch"), *parts.menu,
         OnShownGarage(
             parts, [](VehicleMenuManager& g) { g.ShowRewardedAdd(); },
             [](VehicleMenuManagerOffRoad& g) { g.ShowRewardedAdd(); }));
    CancelButton(world, window, *parts.menu, "No thanks");
    return Owner(window);
}

eng::GameObject& LevelUp(eng::World& world, eng::GameObject& layer, MenuParts& parts) {
    eng::GameObject& window = Popup(world, layer, "LevelUp", "Rank up!");
    auto& popup = Owner(window).add_component<LevelUpMenuManager>();
    // The rank and the reward are blank labels for LevelUpMenuManager to fill. As in Congrats,
    // "Collect" is the one button in the window.
    popup.rankText = CaptionedValue(world, window, "RankCaption", "New rank", "Rank", 0.3f, 0.45f);
    popup.requiredCoins =
        CaptionedValue(world, window, "RewardCaption", "Reward", "Reward", 0.5f, 0.65f);
    CollectButton(world, window, popup, parts);
    return Owner(window);
}

// A row per level, one under the other: a row is some fifty letters, which in half the
// width of the window (two columns) drew at 15 reference pixels, 9 on an 800 x 600 window.
eng::GameObject& Scores(eng::World& world, eng::GameObject& layer, MenuParts& parts) {
    // RowStep is in the window's own units and is divided by Height to become a fraction. Row i is
    // centred at 136 + 31 * i: the first at 136, the fifteenth at 570 with its lower edge at 585.
    // The close button begins at about 594, so 15 rows fit and a sixteenth would run into it.
    constexpr float Height = 680.0f, RowStep = 31.0f;
    eng::GameObject& window = Popup(world, layer, "Scores", "Scores", {900, Height});
    auto& scores = Owner(window).add_component<ScoresMenuManager>();
    for (int i = 0; i < DefaultGameData::TotalLevels; ++i) {
        const float y = 0.2f + RowStep / Height * static_cast<float>(i);
        // Rows are added in level order, so rows[i] shows level i + 1.
        scores.rows.push_back(Label(world, window, "Level" + std::to_string(i + 1),
                                    At({0.5f, y}, {820, RowStep - 1.0f}), ""));
    }
    CloseButton(world, window, *parts.menu, "Close", {0.5f, 0.92f});
    return Owner(window);
}

// A button per riding action, in two columns, showing its keys over its controller button;
// tap one, then press a key or a button. The window takes the screen's width and height:
// in 760 x 640 reference pixels the two-line rows drew at 13 pixels a line on an 800 x 600
// window and "Colour-blind colours" had to shrink below the other switches' captions.
eng::GameObject& Controls(eng::World& world, eng::GameObject& layer, MenuParts& parts) {
    eng::GameObject& window = Popup(world, layer, "Controls", "Controls", {1040, 700});
    auto& controls = Owner(window).add_component<ControlsMenuManager>();
    // The first four actions go in the left column and the others in the right, so the layout has
    // room for eight. A ninth, i = 8, would get row 8 % 4 = 0 on the right and land on top of the
    // fifth.
    constexpr std::size_t PerColumn = 4;
    constexpr float Left = 0.26f, Right = 0.74f;
    constexpr glm::vec2 Row{450, 82}, Option{450, 48};
    for (std::size_t i = 0; i < ControlBindings::ActionCount; ++i) {
        const float x = i < PerColumn ? Left : Right;
        // For i = 5 this gives the right column and 0.255 + 0.125 * 1 = 0.38. Rows are 87.5 apart
        // in a window 700 high, so buttons of 82 just clear each other; the last row ends at 482
        // and the switches below begin at about 497.
        const float y = 0.255f + 0.125f * static_cast<float>(i % PerColumn);
        const std::string name(ControlBindings::Name(static_cast<ControlBindings::Action>(i)));
        eng::Button& row = Button(world, window, name, At({x, y}, Row), "");
        // The index is copied into the lambda, because the loop variable has changed or gone by
        // the time of a click.
        Bind(row, controls, [&controls, i] { controls.Listen(i); });
        // Keeps the text that Button made for the row, blank until the component fills it. rows[i]
        // and Listen(i) must mean the same action, so both are set in one pass of the loop.
        controls.rows.push_back(row.game_object().get_component_in_children<eng::Text>(true));
    }
    // Ways to ride for those who need them.
    OptionToggle(world, window, "PedalToggle", At({Left, 0.745f}, Option), "Pedal on a tap",
                 &PlayerOptions::pedal_toggle);
    OptionToggle(world, window, "ColourBlind", At({Right, 0.745f}, Option), "Colour-blind colours",
                 &PlayerOptions::colour_blind);
    OptionToggle(world, window, "CameraShake", At({Left, 0.83f}, Option), "Camera shake",
                 &PlayerOptions::camera_shake);
    // This button takes the free right-hand place beside "Camera shake"; another switch would need
    // a row of its own.
    Bind(Button(world, window, "Defaults", At({Right, 0.83f}, {200, 52}), "Defaults"), controls,
         &ControlsMenuManager::Defaults);
    CloseButton(world, window, *parts.menu, "Close", {0.5f, 0.925f});
    return Owner(window);
}

eng::GameObject& LevelUnlock(eng::World& world, eng::GameObject& layer, MenuParts& parts) {
    eng::GameObject& window = Popup(world, layer, "LevelUnlock", "Open the next level?");
    Label(world, window, "Offer", Band(0.3f, 0.55f, 24.0f), "Watch a video to open it now.");
    // parts.levels is dereferenced here, so the level page must be built first. The button takes
    // no level number: LevelSelectionMenuManager has to know by itself which level is being
    // offered.
    Bind(ConfirmButton(world, window, "Watch", "Watch"), *parts.levels,
         &LevelSelectionMenuManager::UnlockLevelButtonClik);
    CancelButton(world, window, *parts.menu, "Close");
    return Owner(window);
}

eng::GameObject& Notice(eng::World& world, eng::GameObject& layer, MainMenuManager* menu,
                        const char* name, const char* title, const char* text) {
    eng::GameObject& window = Popup(world, layer, name, title, {560, 260});
    Label(world, window, "Text", Band(0.3f, 0.6f, 24.0f), text);
    // A null menu means a notice the player can't close, as with the advertisement notice;
    // whatever shows it must also hide it.
    if (menu != nullptr) {
        CloseButton(world, window, *menu);
    }
    return Owner(window);
}

// Returns nothing, because this popup is not part of the list that BuildPopups returns.
void RatePopup(eng::World& world, eng::GameObject& layer) {
    eng::GameObject& window = Popup(world, layer, "RateUs", "Enjoying the game?");
    auto& rate = Owner(window).add_component<RateUIMenuManager>();
    // The question and the thanks share one band, so just one of them should be visible at a time;
    // the thanks start hidden. The four buttons belong to the window, not to either panel, and
    // stay when the panels change over.
    rate.UI1 = Panel(world, window, "Question", Band(0.25f, 0.6f, 24.0f));
    rate.UI2 = Panel(world, window, "Thanks", Band(0.25f, 0.6f, 24.0f), false);
    Bind(Button(world, window, "Yes", At({0.2f, 0.82f}, {160, 64}), "Yes"), rate,
         &RateUIMenuManager::enjoyingGame);
    Bind(Button(world, window, "Rate", At({0.4f, 0.82f}, {160, 64}), "Rate"), rate,
         &RateUIMenuManager::RateUSURL);
    Bind(Button(world, window, "Never", At({0.6f, 0.82f}, {160, 64}), "Never"), rate,
         &RateUIMenuManager::NeverShoRateUS);
    // Closing goes to the popup's own component and not to CloseSubMenu as in the other popups,
    // since this one is not among the menu's listed popups.
    Bind(Button(world, window, "Close", At({0.8f, 0.82f}, {160, 64}), "Close"), rate,
         &RateUIMenuManager::closeRateUs);
}

} // namespace

// Runs after the page builders: it needs the menu, the canvas, the level manager and the
// environment menu in parts, and it copies the garage pointers from there.
std::vector<eng::Handle<eng::GameObject>> BuildPopups(eng::World& world, MenuParts& parts) {
    eng::GameObject& layer = Panel(world, *parts.canvas, "Popups", Fill());
    MainMenuManager* menu = parts.menu;
    // A popup's position is its number: Settings is 0, Loading 5, Controls 13. A new popup must go
    // in the same place here as in SubMenuNames, or the menu would open the wrong one. The braces
    // also guarantee that the builders run from top to bottom, so the objects are created under
    // the layer in this same order.
    std::vector<eng::Handle<eng::GameObject>> popups{
        Settings(world, layer, parts),
        CarPurchase(world, layer, parts, false),
        CarPurchase(world, layer, parts, true),
        OutOfCash(world, layer, parts),
        EnvironmentUnlock(world, layer, parts),
        LoadingPopup(world, layer),
        Congrats(world, layer, parts),
        FreeGold(world, layer, parts),
        LevelUp(world, layer, parts),
        LevelUnlock(world, layer, parts),
        Notice(world, layer, menu, "NoVideo", "No video", "No video is available right now."),
        Notice(world, layer, nullptr, "ViewAd", "Advertisement", "An advertisement starts..."),
        Scores(world, layer, parts),
        Controls(world, layer, parts),
    };
    // Built after the list and left out of it, so the numbers of the popups above don't shift.
    RatePopup(world, layer);
    return popups;
}

} // namespace UIScene
