#include "game/menus/UIScene.h"

#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsScript.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/UISceneParts.h"
#include "game/menus/UIWidgets.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/PlayerDataController.h"
#include "game/progress/PromoDataController.h"
#include "game/scenery/CurtainFade.h"

namespace UIScene {

using namespace UIWidgets;

namespace {

// A store and its default data, built inactive so the defaults are set before it wakes;
// the defaults go under the store, which keeps itself across scene loads.
template <class Store, class BuildDefaults>
void WakeStore(eng::World& world, const char* name, BuildDefaults build) {
    eng::GameObject& defaults = build(world);
    eng::GameObject& object = world.create(name);
    object.set_active(false);
    defaults.transform().set_parent(&object.transform());
    object.add_component<Store>().defaultPlayerDataObject = defaults;
    object.set_active(true);
}

} // namespace

void BuildStores(eng::World& world) {
    if (!PlayerDataController::Instance) {
        WakeStore<PlayerDataController>(world, "PlayerDataController",
                                        DefaultGameData::BuildPlayerDefaults);
    }
    if (!PromoDataController::Instance) {
        WakeStore<PromoDataController>(world, "PromoDataController",
                                       DefaultGameData::BuildPromoDefaults);
    }
}

void BuildAdsAndAnalytics(eng::World& world) {
    // The relay keeps itself from its first start; one is enough for the run.
    if (!AnalyticsScript::instance) {
        world.create("AnalyticsScript").add_component<AnalyticsScript>();
    }
    // The facade belongs to the scene; the menu's replaces the race's.
    world.create("AdsManager").add_component<AdsManager>();
}

void BuildTopBar(eng::World& world, MenuParts& parts) {
    // Above every page, so the money shows wherever it is spent.
    eng::GameObject& bar = Panel(world, *parts.canvas, "TopBar", Band(0.0f, 0.0f));
    bar.get_component<eng::UiRect>()->offsets({0.0f, 0.0f}, {0.0f, 64.0f});
    Picture(world, bar, "Background", Fill(), "ui/top_bar");
    Picture(world, bar, "GoldIcon", {{0.55f, 0.5f}, {0.55f, 0.5f}, {-24, -24}, {24, 24}},
            "ui/gold");
    parts.menu->PlayerGoldText = Label(world, bar, "Gold", Area({0.58f, 0.0f}, {0.70f, 1.0f}), "");
    Picture(world, bar, "CashIcon", {{0.72f, 0.5f}, {0.72f, 0.5f}, {-24, -24}, {24, 24}},
            "ui/cash");
    parts.menu->PlayerCashText = Label(world, bar, "Cash", Area({0.75f, 0.0f}, {0.87f, 1.0f}), "");
    Label(world, bar, "RankCaption", Area({0.02f, 0.0f}, {0.10f, 1.0f}), "Rank");
    parts.menu->PlayerRankText = Label(world, bar, "Rank", Area({0.10f, 0.0f}, {0.18f, 1.0f}), "");
}

void BuildCurtain(eng::World& world, eng::GameObject& canvas) {
    // Over everything: the menu opens from the loading screen's colour, and taps reach the
    // page while the curtain fades.
    eng::Image& curtain = Picture(world, canvas, "SceneCurtain", Fill(), "");
    curtain.color = {0.08f, 0.1f, 0.16f, 1.0f};
    curtain.catches_taps = false;
    auto& fade = curtain.game_object().add_component<CurtainFade>();
    fade.curtain = curtain;
    // Quick: the loading picture before it has the same colour, and a player waiting for
    // the menu wants to see it.
    fade.fadeIn = 0.0f;
    fade.hold = 0.0f;
    fade.fadeOut = 0.15f;
}

namespace {

// Over the pages but under the money bar and the popups: each page comes on show from
// under it in a quarter of a second, and taps reach the page meanwhile.
eng::GameObject& BuildPageCurtain(eng::World& world, eng::GameObject& pages) {
    eng::Image& curtain = Picture(world, pages, "PageCurtain", Fill(), "");
    curtain.color = {0.08f, 0.1f, 0.16f, 1.0f};
    curtain.catches_taps = false;
    auto& fade = curtain.game_object().add_component<CurtainFade>();
    fade.curtain = curtain;
    fade.fadeIn = 0.0f;
    fade.hold = 0.0f;
    fade.fadeOut = 0.25f;
    fade.peak = 0.85f;
    curtain.game_object().set_active(false);
    return curtain.game_object();
}

} // namespace

void Build(eng::World& world) {
    BuildStores(world);
    BuildAdsAndAnalytics(world);
    BuildAdBridge(world);

    // Everything is built switched off and switched on at the end, so every component has
    // its references before it wakes. The controller wakes first: the pages find it.
    eng::GameObject& controller = world.create("MenuController");
    controller.set_active(false);
    eng::GameObject& canvas = world.create("Canvas");
    canvas.set_active(false);
    canvas.add_component<eng::UiRect>();

    MenuParts parts;
    parts.menu = &controller.add_component<MainMenuManager>();
    parts.canvas = &canvas;
    MainMenuManager& menu = *parts.menu;

    eng::GameObject& pages = Panel(world, canvas, "Pages", Fill());
    pages.get_component<eng::UiRect>()->offsets({0.0f, 64.0f}, {0.0f, 0.0f});
    MenuParts page_parts = parts;
    page_parts.canvas = &pages;
    menu.menusList = {BuildMainPage(world, page_parts), BuildModePage(world, page_parts),
                      BuildLevelPage(world, page_parts), BuildGaragePage(world, page_parts)};
    menu.pageCurtain = BuildPageCurtain(world, pages);
    parts.garage = page_parts.garage;
    parts.offRoad = page_parts.offRoad;
    parts.offRoadPanel = page_parts.offRoadPanel;
    parts.levels = page_parts.levels;
    parts.environments = page_parts.environments;
    // Drawn after the pages, so above them: the money bar, then the popups.
    BuildTopBar(world, parts);
    menu.subMenusList = BuildPopups(world, parts);
    BuildCurtain(world, canvas);

    controller.set_active(true);
    canvas.set_active(true);
}

} // namespace UIScene
