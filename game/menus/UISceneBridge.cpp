// The ad host bridge's object and its own interface: the canvas with the reward dialog
// and the loop dialog, at the paths the bridge looks them up by.
#include "game/ads/AdEmpty.h"
#include "game/menus/UIScene.h"
#include "game/menus/UISceneParts.h"
#include "game/menus/UIWidgets.h"

namespace UIScene {

using namespace UIWidgets;

namespace {

eng::GameObject& Dialog(eng::World& world, eng::GameObject& panel, const char* name,
                        const char* title) {
    eng::GameObject& dialog = Panel(world, panel, name, At({0.5f, 0.5f}, {600, 320}), false);
    Picture(world, dialog, "Background", Fill(), "ui/popup");
    Label(world, dialog, "Title", Band(0.05f, 0.25f, 24.0f), title);
    Button(world, dialog, "Button_Yes", At({0.3f, 0.82f}, {200, 72}), "Watch");
    Button(world, dialog, "Button_No", At({0.7f, 0.82f}, {200, 72}), "No thanks");
    return dialog;
}

} // namespace

void BuildAdBridge(eng::World& world) {
    // Built in every menu scene; a copy finds the first bridge and removes itself.
    eng::GameObject& bridge = world.create(BridgeObject);
    bridge.set_active(false);
    bridge.add_component<AdEmpty>();
    eng::GameObject& canvas = Panel(world, bridge, "CustomCanvas", Fill());
    canvas.tag = "CustomCanvas";
    eng::GameObject& panel = Panel(world, canvas, "Panel", Fill());
    eng::GameObject& reward = Dialog(world, panel, "RewardDialog", "Reward");
    Label(world, reward, "Text_Dialog", Band(0.3f, 0.6f, 24.0f), "");
    Dialog(world, panel, "LoopDialog", "Watch a video?");
    bridge.set_active(true);
}

} // namespace UIScene
