#include "MenuFixture.h"

#include "engine/ui/UiRect.h"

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

} // namespace
} // namespace menus_test
