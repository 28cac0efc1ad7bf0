// The main page and the mode page of the menu scene.
#include "game/ads/PromoAnalytics.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/ModeSelectionMenu.h"
#include "game/menus/UISceneParts.h"
#include "game/menus/UIWidgets.h"
#include "game/progress/PromoClickController.h"

namespace UIScene {

using namespace UIWidgets;

namespace {

// The promotion pictures; picture i belongs to the promotion with Id i + 1. Each is the
// promoted game's poster with its title, so the tile says what it opens.
const std::vector<std::string> PromoSprites{"promo/1", "promo/2", "promo/3"};

// The Scores button opens the scores popup. Kept as a switch for a build without it.
constexpr bool ShowScores = true;

// An icon over a short caption. The main page's buttons of this kind are all one size, so
// every caption reads at the same size.
eng::Button& IconButton(eng::World& world, eng::GameObject& page, const char* name,
                        glm::vec2 anchor, const char* icon, const char* caption) {
    eng::Button& button = Button(world, page, name, Near(anchor, {120, 104}), caption);
    PlaceCaption(button, {{0.0f, 0.66f}, {1.0f, 1.0f}, {8.0f, -2.0f}, {-8.0f, -10.0f}});
    Picture(world, button.game_object(), "Icon", At({0.5f, 0.36f}, {56, 56}), icon);
    return button;
}

// A button of the main page's bottom row at `x` (a fraction of the width).
eng::Button& RowButton(eng::World& world, eng::GameObject& page, const char* name, float x,
                       const char* icon, const char* caption) {
    return IconButton(world, page, name, {x, 0.9f}, icon, caption);
}

// A mode tile's caption: a band along its bottom, under the picture.
Place CaptionBand() {
    return {{0.0f, 0.78f}, {1.0f, 1.0f}, {12.0f, 0.0f}, {-12.0f, -14.0f}};
}

// Where a mode tile's picture lies on it.
Place TilePicture() {
    return At({0.5f, 0.4f}, {236, 236});
}

// A mode tile `x` pixels from the middle of the page: its picture above, its caption below.
// Placed from the middle rather than at fractions of the width, so the three stay apart
// however little room a large interface leaves.
eng::Button& ModeTile(eng::World& world, eng::GameObject& page, const char* name, float x,
                      const char* picture, const char* caption) {
    Place place = At({0.5f, 0.46f}, {300, 320});
    place.offset_min.x += x;
    place.offset_max.x += x;
    eng::Button& tile = Button(world, page, name, place, caption);
    PlaceCaption(tile, CaptionBand());
    Picture(world, tile.game_object(), "Picture", TilePicture(), picture);
    return tile;
}

} // namespace

eng::GameObject& BuildMainPage(eng::World& world, MenuParts& parts) {
    MainMenuManager& menu = *parts.menu;
    eng::GameObject& page = Panel(world, *parts.canvas, "MainMenu", Fill());
    // Over the rooftop at dusk, with the chosen bicycle (BuildMenuRooftop).
    BuildMenuRooftop(world, page);
    Label(world, page, "Title", At({0.5f, 0.18f}, {640, 96}), "Rooftop BMX");

    Bind(Button(world, page, "Play", At({0.5f, 0.55f}, {320, 96}), "Play"), menu,
         &MainMenuManager::StartMenuDrive);
    // A coin over the caption: written across the whole button, "Free gold" ran edge to edge.
    Bind(IconButton(world, page, "FreeGold", {0.94f, 0.14f}, "ui/gold", "Free gold"), menu,
         &MainMenuManager::AdGold);
    // The short captions go with icons that say the rest ("Scores" under a podium for the
    // leaderboard), so none shrinks to fit. Only buttons that do something on this computer
    // are built: rating, more games, the social page and sharing have nowhere to go here.
    Bind(RowButton(world, page, "Settings", 0.06f, "ui/icon_settings", "Settings"), menu,
         &MainMenuManager::openSettings);
    if (ShowScores) {
        Bind(RowButton(world, page, "Leaderboard", 0.18f, "ui/icon_leaderboard", "Scores"), menu,
             &MainMenuManager::ShowLeaderBoard);
    }

    // The controller's promotion: the icon, with the picture as its button.
    eng::GameObject& icon = Panel(world, page, "PromoIcon", Near({0.9f, 0.6f}, {160, 160}));
    eng::Image& picture = Picture(world, icon, "PromoImage", Fill(), PromoSprites[0]);
    Bind(picture.game_object().add_component<eng::Button>(), menu, &MainMenuManager::PromoteGame);
    menu.promoIcon = icon;
    menu.promoImage = picture;
    menu.promoSpriteList = PromoSprites;

    // The separate promotion button, which opens the promoted game's page.
    eng::GameObject& promo = Panel(world, page, "PromoButton", Near({0.9f, 0.85f}, {128, 128}));
    auto& click = promo.add_component<PromoClickController>();
    eng::Image& promoPicture = Picture(world, promo, "PromoPicture", Fill(), PromoSprites[0]);
    Bind(promoPicture.game_object().add_component<eng::Button>(), click,
         &PromoClickController::PromoteGame);
    click.promoImage = promoPicture;
    click.promoSpriteList = PromoSprites;
    ConnectPromoClicks(click);
    return page;
}

eng::GameObject& BuildModePage(eng::World& world, MenuParts& parts) {
    MainMenuManager& menu = *parts.menu;
    eng::GameObject& page = Panel(world, *parts.canvas, "ModeSelection", Fill(), false);
    auto& modes = page.add_component<ModeSelectionMenu>();
    Picture(world, page, "Background", Fill(), "ui/mode_background");
    // The title hangs from the top; the tiles sit a little above the middle, so a large
    // interface leaves the title above them and the Back button below apart.
    Label(world, page, "Title", {{0.5f, 0.0f}, {0.5f, 0.0f}, {-320, 10}, {320, 70}},
          "Choose a mode");

    Bind(ModeTile(world, page, "FreeRide", -340.0f, "ui/mode_free_ride", "Free ride"), modes,
         [&modes] { modes.SelectMode(1); });
    Bind(ModeTile(world, page, "LevelMode", 0.0f, "ui/mode_levels", "Levels"), modes,
         [&modes] { modes.SelectMode(2); });
    eng::Button& endless =
        ModeTile(world, page, "EndlessMode", 340.0f, "ui/mode_endless", "Endless");
    Bind(endless, modes, [&modes] { modes.SelectMode(3); });
    // The lock lies over the endless mode until level 4 is open; tapping anywhere on the
    // tile explains. It is clear itself and veils only the picture, so the mode's picture
    // still says what there is to open and its name below stays readable.
    eng::Button& lock = Button(world, endless.game_object(), "LockOverlay", Fill(), "");
    lock.game_object().get_component<eng::Image>()->color.a = 0.0f;
    Bind(lock, modes, &ModeSelectionMenu::showEndlessLockInfo);
    Picture(world, lock.game_object(), "Veil", TilePicture(), "ui/lock_veil");
    Picture(world, lock.game_object(), "Lock", At({0.5f, 0.36f}, {96, 96}), "ui/lock");
    Label(world, lock.game_object(), "Caption", {{0.0f, 0.5f}, {1.0f, 0.68f}, {24, 0}, {-24, 0}},
          "Locked");
    modes.lockOverlay = lock.game_object();

    eng::GameObject& info = Panel(world, page, "EndlessInfo", At({0.5f, 0.5f}, {560, 280}), false);
    Picture(world, info, "Background", Fill(), "ui/popup");
    Label(world, info, "Text", Band(0.1f, 0.6f, 24.0f), "Open level 4 to ride the endless mode.");
    Bind(Button(world, info, "Close", At({0.5f, 0.82f}, {200, 64}), "OK"), modes,
         &ModeSelectionMenu::hideEndlessLockInfo);
    modes.endlessModeInfo = info;

    Bind(Button(world, page, "Back", Near({0.06f, 0.9f}, {128, 72}), "Back"), menu,
         &MainMenuManager::handleBackMenu);
    Bind(Button(world, page, "Home", Near({0.18f, 0.9f}, {128, 72}), "Home"), menu,
         &MainMenuManager::BackToStartMenu);
    return page;
}

} // namespace UIScene
