// The small back-key and loading components that other scenes can hold.
#include "MenuFixture.h"

#include "game/menus/BackController.h"
#include "game/menus/Loading.h"
#include "game/menus/MenuManager.h"
#include "game/menus/OnBack.h"

namespace menus_test {
namespace {

class BackKeyComponentsTest : public MenuFixture {
protected:
    void SetUp() override { StartWorld(); }
    // The key is released after the frame, so the next call counts as a new press.
    void PressBack() {
        input->press(eng::Key::Escape);
        Frames(1);
        input->release(eng::Key::Escape);
    }
};

TEST_F(BackKeyComponentsTest, MenuManagerAndOnBackQuitOnBack) {
    for (const bool on_back : {false, true}) {
        SCOPED_TRACE(on_back);
        // A new world for each component, so that the first one's quit request does not carry over
        // into the second pass.
        StartWorld();
        eng::GameObject& hidden = world->create("BackButton");
        eng::GameObject& object = world->create("Quitter");
        // Kept inactive while it is put together: OnBack uses `back` as soon as it is enabled, so
        // the handle must be set before that.
        object.set_active(false);
        if (on_back) {
            object.add_component<OnBack>().back = hidden;
        } else {
            object.add_component<MenuManager>();
        }
        object.set_active(true);
        EXPECT_EQ(hidden.active_self(), !on_back) << "OnBack hides `back` when enabled";
        // Idle frames first, to show that the quit comes from the key and not from starting up.
        Frames(2);
        EXPECT_FALSE(application->quit_requested());
        PressBack();
        EXPECT_TRUE(application->quit_requested());
    }
}

TEST_F(BackKeyComponentsTest, BackControllerReturnsToTheMenuScene) {
    world->create("Race").add_component<BackController>();
    Frames(2);
    EXPECT_NE(world->scenes().active_name(), UIScene::Name);
    PressBack();
    EXPECT_EQ(world->scenes().active_name(), UIScene::Name);
    // The scene name changes in the frame of the key press; the menu's own objects get one more
    // frame to start.
    Frames(1);
    EXPECT_TRUE(MainMenuManager::Instance);
}

TEST_F(BackKeyComponentsTest, MenuManagerLoadsOnlyScenesThatExist) {
    auto& menu = world->create("Menu").add_component<MenuManager>();
    menu.playCarScene(); // "Race_Track_01" is not part of this game
    Frames(1);
    // A scene that cannot be found leaves the world where it was and does not end the game.
    EXPECT_EQ(world->scenes().active_name(), "");
    EXPECT_FALSE(application->quit_requested());
}

TEST_F(BackKeyComponentsTest, LoadingFillsItsBar) {
    eng::GameObject& popup = world->create("Loading");
    auto& bar = world->create("Bar", &popup).add_component<eng::Image>();
    auto& loading = popup.add_component<Loading>();
    loading.fillBar = bar;
    loading.OnValueUpdate(0.25f);
    EXPECT_EQ(bar.fill_amount(), 0.25f);
    // Values are fractions of the bar: 0.25 fills a quarter, and 2 stops at a full bar.
    loading.OnValueUpdate(2.0f);
    EXPECT_EQ(bar.fill_amount(), 1.0f);
}

} // namespace
} // namespace menus_test
