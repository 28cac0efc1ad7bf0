#include "MenuFixture.h"

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace menus_test {
namespace {

TEST(UiRectTest, AnchorsScaleWithTheParentAndOffsetsStayInPixels) {
    eng::World world;
    auto& panel = world.create("Panel").add_component<eng::UiRect>();
    panel.anchors({0.5f, 0.0f}, {1.0f, 1.0f}); // the right half
    auto& button = world.create("Button", &panel.game_object()).add_component<eng::UiRect>();
    button.centred({0.5f, 0.5f}, {200.0f, 80.0f});
    auto& orphan = world.create("Plain", &button.game_object()); // no rect: skipped
    auto& label = world.create("Label", &orphan).add_component<eng::UiRect>();
    label.offsets({10.0f, 10.0f}, {-10.0f, -10.0f});

    const auto small = button.screen_rect({800.0f, 600.0f});
    EXPECT_EQ(small.min, glm::vec2(500.0f, 260.0f));
    EXPECT_EQ(small.max, glm::vec2(700.0f, 340.0f));
    const auto wide = button.screen_rect({1920.0f, 1080.0f});
    EXPECT_EQ(wide.min, glm::vec2(1340.0f, 500.0f));
    EXPECT_EQ(label.screen_rect({1920.0f, 1080.0f}).size(), glm::vec2(180.0f, 60.0f));
}

class LayoutTest : public MenuFixture {};

// Every widget of the menu scene has a place, and it lies on the screen at a phone's and
// a desktop window's size.
TEST_F(LayoutTest, EveryWidgetIsPlacedOnScreenAtAnySize) {
    StartMenu();
    std::size_t widgets = 0;
    for (const auto& object : world->objects()) {
        const bool widget =
            object->get_component<eng::Button>() || object->get_component<eng::Text>() ||
            object->get_component<eng::Image>() || object->get_component<eng::Toggle>();
        if (!widget || object->is_destroy_pending()) {
            continue;
        }
        ++widgets;
        const auto* rect = object->get_component<eng::UiRect>();
        ASSERT_NE(rect, nullptr) << object->name << " has no place";
        for (glm::vec2 screen : {glm::vec2(1280.0f, 720.0f), glm::vec2(2400.0f, 1080.0f)}) {
            const auto placed = rect->screen_rect(screen);
            EXPECT_GT(placed.size().x, 0.0f) << object->name;
            EXPECT_GT(placed.size().y, 0.0f) << object->name;
            EXPECT_TRUE(eng::UiRect::Rect({{0.0f, 0.0f}, screen}).contains(placed.min) &&
                        eng::UiRect::Rect({{0.0f, 0.0f}, screen}).contains(placed.max))
                << object->name << " leaves the screen";
        }
    }
    EXPECT_GT(widgets, 200u);
}

// The mode tiles and the environments show a picture each, and laid out at a desktop's, a
// wide phone's and a small window's size, picture and caption stay inside the tile, apart.
TEST_F(LayoutTest, MenuChoicesShowAPictureBesideTheirCaption) {
    StartMenu();
    const std::pair<MenuNames, std::string> pages[] = {
        {MenuNames::MODE_SELCT_MENU, "Canvas/Pages/ModeSelection/"},
        {MenuNames::ENVIORNMENT_SELECTION, "Canvas/Pages/EnvironmentSelection/Environments/"}};
    const std::vector<std::string> tiles[] = {{"FreeRide", "LevelMode", "EndlessMode"},
                                              {"Environment_1", "Environment_2", "Environment_3"}};
    std::set<std::string> pictures;
    for (int page = 0; page < 2; ++page) {
        Menu().showMenu(pages[page].first);
        for (const std::string& name : tiles[page]) {
            const std::string tile = pages[page].second + name;
            const auto* picture = Find<eng::Image>(tile + "/Picture");
            ASSERT_NE(picture, nullptr) << tile << " has no picture";
            pictures.insert(picture->sprite);
            for (glm::vec2 screen :
                 {glm::vec2(1280, 720), glm::vec2(1560, 720), glm::vec2(800, 600)}) {
                const auto layout = eng::UiLayout::compute(*world, screen);
                const auto* box = layout.find(*Object(tile));
                const auto* art = layout.find(picture->game_object());
                const auto* words = layout.find(*Object(tile + "/Label"));
                ASSERT_TRUE(box && art && words) << tile << " is not laid out";
                for (const auto* inner : {art, words}) {
                    EXPECT_TRUE(box->rect.contains(inner->rect.min) &&
                                box->rect.contains(inner->rect.max - glm::vec2(0.01f)))
                        << tile << " at " << screen.x << "x" << screen.y;
                }
                const auto &a = art->rect, &w = words->rect;
                const bool apart = a.max.x <= w.min.x || w.max.x <= a.min.x || a.max.y <= w.min.y ||
                                   w.max.y <= a.min.y;
                EXPECT_TRUE(apart) << tile << ": the caption lies on the picture";
            }
        }
    }
    EXPECT_EQ(pictures.size(), 6u) << "two choices share a picture";
    // The lock veils the endless mode's picture rather than hiding it, and leaves its name.
    const auto* veil = Find<eng::Image>("Canvas/Pages/ModeSelection/EndlessMode/LockOverlay/Veil");
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->sprite, "ui/lock_veil");
    EXPECT_EQ(Find<eng::Image>("Canvas/Pages/ModeSelection/EndlessMode/LockOverlay")->color.a,
              0.0f);
}

} // namespace
} // namespace menus_test
