/*
 * Drives the menus from the main page to the environments with key presses alone, then one step
 * back. WalkTo compares the laid-out centres of the focused button and its target, presses an
 * arrow through Key and looks again, until the focus arrives. The focus pointer has to be set
 * before any of these helpers but Key is used.
 */
#include "MenuFixture.h"

#include "engine/ui/UiFocus.h"
#include "engine/ui/UiLayout.h"

namespace menus_test {
namespace {

class KeyNavigationTest : public MenuFixture {
protected:
    eng::UiFocus* focus = nullptr;

    // Press and release get a frame each, so pressing the same key twice running counts as two
    // presses.
    void Key(eng::Key key) {
        input->press(key);
        Frames(1);
        input->release(key);
        Frames(1);
    }
    // Gives (-1, -1) for an object that has no place in the layout.
    glm::vec2 Centre(const eng::GameObject& object) const {
        const auto layout = eng::UiLayout::compute(*world, focus->screen);
        const auto* e = layout.find(object);
        return e ? (e->rect.min + e->rect.max) * 0.5f : glm::vec2(-1.0f);
    }
    // Walks the focus to the button at `path` with arrow keys only, each time the arrow
    // pointing most nearly at it; fails if that takes more than a dozen presses.
    void WalkTo(const std::string& path) {
        eng::GameObject* target = Object(path);
        ASSERT_NE(target, nullptr) << path;
        // Nothing is focused when the scene opens, so one arrow press is spent on getting a first
        // focus to measure from.
        if (focus->focused() == nullptr) {
            Key(eng::Key::Down);
        }
        for (int step = 0; step < 12; ++step) {
            const eng::Component* at = focus->focused();
            ASSERT_NE(at, nullptr);
            if (&at->game_object() == target) {
                return;
            }
            const glm::vec2 d = Centre(*target) - Centre(at->game_object());
            // The longer axis wins and a tie goes to the vertical; y grows upwards. A target 30
            // right and 80 below gives d = (30, -80), so Down is pressed.
            if (std::abs(d.x) > std::abs(d.y)) {
                Key(d.x > 0 ? eng::Key::Right : eng::Key::Left);
            } else {
                Key(d.y > 0 ? eng::Key::Up : eng::Key::Down);
            }
        }
        FAIL() << "the arrows never reached " << path;
    }
};

TEST_F(KeyNavigationTest, MainPageToPlayToModePageWithKeysOnly) {
    StartWorld();
    focus = &world->add_system<eng::UiFocus>();
    world->scenes().load(UIScene::Name);
    Frames(2);
    ASSERT_EQ(PagesShown(), std::vector<MenuNames>{MenuNames::MAIN_MENU});
    EXPECT_EQ(focus->focused(), nullptr);
    WalkTo("Canvas/Pages/MainMenu/Play");
    Key(eng::Key::Return);
    EXPECT_EQ(PagesShown(), std::vector<MenuNames>{MenuNames::MODE_SELCT_MENU});
    WalkTo("Canvas/Pages/ModeSelection/LevelMode");
    Key(eng::Key::Return);
    EXPECT_EQ(PagesShown(), std::vector<MenuNames>{MenuNames::ENVIORNMENT_SELECTION});
    Key(eng::Key::Escape); // the back key still walks back
    EXPECT_EQ(PagesShown(), std::vector<MenuNames>{MenuNames::MODE_SELCT_MENU});
}

} // namespace
} // namespace menus_test
