// The level page of the menu scene: the level list and the environment choice.
#include "game/menus/EnviornmentSelectionMenu.h"
#include "game/menus/EnvironmentLockController.h"
#include "game/menus/LevelSelectionMenuManager.h"
#include "game/menus/LevelUIController.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/UISceneParts.h"
#include "game/menus/UIWidgets.h"
#include "game/progress/DefaultGameData.h"

#include <string>

namespace UIScene {

using namespace UIWidgets;

namespace {

// The grid holds Columns * Rows = 15 level buttons. BuildLevelPage stops at that number even if
// TotalLevels is higher, so more levels need another row or column here, and smaller tiles to fit
// it.
constexpr int Columns = 5;
constexpr int Rows = 3; // room for DefaultGameData::TotalLevels buttons
constexpr int StarsPerLevel = 3;
constexpr int Environments = 3;

// Builds one tile and fills in its controller's references. The player's progress isn't read here:
// the number label starts blank and the stars start empty.
LevelUIController& BuildLevelButton(eng::World& world, eng::GameObject& grid,
                                    LevelSelectionMenuManager& levels, int level) {
    // Levels count from 1, columns and rows from 0. Level 5 gives column 4, row 0, and level 7
    // gives column 1, row 1.
    const int column = (level - 1) % Columns;
    const int row = (level - 1) / Columns;
    const glm::vec2 at{Slot(column, Columns), Slot(row, Rows)};
    eng::GameObject& tile =
        Panel(world, grid, "Level_" + std::to_string(level), At(at, {150, 150}));
    auto& controller = tile.add_component<LevelUIController>();
    controller.levelID = level;
    // The whole tile answers, so a locked level (whose buttons are hidden) can be offered.
    tile.add_component<eng::Image>().sprite = "ui/level_tile";
    auto& press = tile.add_component<eng::Button>();
    // One click serves the tile and both buttons on it, so whichever takes the tap reports the
    // same controller. It captures references, so the manager and the controller must outlive the
    // listeners.
    auto click = [&levels, &controller] { levels.onLevelClick(controller); };
    press.on_click.add_listener(controller, click);

    eng::Button& open = Button(world, tile, "LevelButton", Fill(), "");
    open.on_click.add_listener(controller, click);
    eng::Button& current = Button(world, tile, "LevelButtonCurrent", Fill(), "");
    current.game_object().get_component<eng::Image>()->sprite = "ui/level_current";
    current.on_click.add_listener(controller, click);
    controller.levelButton = open;
    controller.levelButtonCurrent = current;

    // The padlock and the video badge sit in the corner, so a locked tile still shows its
    // number.
    controller.levelNoText = Label(world, tile, "Number", Area({0.0f, 0.1f}, {1.0f, 0.6f}), "");
    controller.lockImage =
        Picture(world, tile, "Lock", At({0.82f, 0.16f}, {40, 40}), "ui/lock").game_object();
    controller.freeLockedImage =
        Picture(world, tile, "VideoLock", At({0.78f, 0.16f}, {52, 46}), "ui/video_badge")
            .game_object();
    eng::GameObject& stars = Panel(world, tile, "Stars", Area({0.1f, 0.7f}, {0.9f, 0.95f}));
    // The earned star comes first, the empty one second.
    controller.starsSpriteList = {"ui/star_earned", "ui/star_empty"};
    // Stars are added in order, so starsList[i] is the object "Star_" with number i + 1.
    for (int i = 0; i < StarsPerLevel; ++i) {
        const glm::vec2 star_at{Slot(i, StarsPerLevel), 0.5f};
        controller.starsList.push_back(Picture(world, stars, "Star_" + std::to_string(i + 1),
                                               At(star_at, {32, 32}), "ui/star_empty"));
    }
    return controller;
}

void BuildEnvironmentButton(eng::World& world, eng::GameObject& column,
                            EnviornmentSelectionMenu& environments, int id) {
    const glm::vec2 at{0.5f, Slot(id - 1, Environments)};
    eng::Button& button = Button(world, column, "Environment_" + std::to_string(id),
                                 At(at, {280, 150}), "Rooftops " + std::to_string(id));
    // The picture on the left, the name on the right.
    Picture(world, button.game_object(), "Picture",
            {{0.0f, 0.5f}, {0.0f, 0.5f}, {10, -55}, {120, 55}},
            "ui/environment_" + std::to_string(id));
    // Clear of the button's rim, which the name and the price ran into.
    PlaceCaption(button, {{0.44f, 0.0f}, {1.0f, 1.0f}, {0.0f, 40.0f}, {-16.0f, -40.0f}});
    // The id is captured by value because the parameter is gone by the time of a click;
    // environments is a component on the page, so a reference to it is enough.
    Bind(button, environments, [&environments, id] { environments.SelectEnviornMent(id); });
    auto& lock = button.game_object().add_component<EnvironmentLockController>();
    // Must be the id that SelectEnviornMent gets above, or the lock would describe another
    // environment than the button opens.
    lock.EnvironmentId = id;
    // The padlock above the name and the price below it, clear of both and of the picture.
    eng::GameObject& overlay = Panel(world, button.game_object(), "LockOverlay", Fill());
    Picture(world, overlay, "Lock", At({0.75f, 0.16f}, {36, 36}), "ui/lock");
    lock.priceText = Label(world, overlay, "Price",
                           {{0.5f, 0.7f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-16.0f, -12.0f}}, "");
    // The padlock and the price are both children of the overlay, so switching off this one object
    // hides them together.
    lock.lockOverLay = overlay;
}

} // namespace

// Needs parts.menu and parts.canvas set. The page is built hidden, unlike the main page.
eng::GameObject& BuildLevelPage(eng::World& world, MenuParts& parts) {
    MainMenuManager& menu = *parts.menu;
    eng::GameObject& page = Panel(world, *parts.canvas, "EnvironmentSelection", Fill(), false);
    Picture(world, page, "Background", Fill(), "ui/level_background");
    auto& levels = page.add_component<LevelSelectionMenuManager>();
    levels.menuManger = menu;
    auto& environments = page.add_component<EnviornmentSelectionMenu>();
    environments.menuManger = menu;
    // The popups' builder dereferences both pointers while it binds its buttons (LevelUnlock and
    // EnvironmentUnlock), so this page must be built before BuildPopups runs.
    parts.levels = &levels;
    parts.environments = &environments;

    Label(world, page, "Title", At({0.35f, 0.06f}, {480, 64}), "Choose a level");
    // Shared out evenly, 845 by 479 gives each level 169 by about 160, which leaves a gap round a
    // 150 by 150 tile.
    eng::GameObject& grid =
        Panel(world, page, "Levels", Fitted(Area({0.02f, 0.12f}, {0.68f, 0.8f}), {845, 479}));
    // Filled in ascending order, so levelsList[level - 1] is the controller of that level.
    for (int level = 1; level <= DefaultGameData::TotalLevels && level <= Columns * Rows; ++level) {
        levels.levelsList.push_back(BuildLevelButton(world, grid, levels, level));
    }

    Label(world, page, "EnvironmentsTitle", At({0.84f, 0.06f}, {320, 64}), "Or ride at once");
    // The height matches the level grid's 479, so three buttons of 150 stand beside the three rows
    // of tiles.
    eng::GameObject& column = Panel(world, page, "Environments",
                                    Fitted(Area({0.72f, 0.12f}, {0.96f, 0.85f}), {307, 479}));
    for (int id = 1; id <= Environments; ++id) {
        BuildEnvironmentButton(world, column, environments, id);
    }

    Bind(Button(world, page, "Back", Near({0.06f, 0.92f}, {128, 72}), "Back"), menu,
         &MainMenuManager::handleBackMenu);
    return page;
}

} // namespace UIScene
