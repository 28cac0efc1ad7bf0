#include "MenuFixture.h"

#include "game/menus/SubMenuNames.h"
#include "game/progress/PlayerOptionsController.h"

#include "engine/gfx/FontAtlas.h"
#include "engine/gfx/TextFit.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/InterfaceScale.h"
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

// Whether `object` lies under a button other than itself: a part of a larger button.
bool InsideAButton(const eng::GameObject& object) {
    for (const eng::Transform* t = object.transform().parent(); t; t = t->parent()) {
        if (t->game_object().get_component<eng::Button>()) {
            return true;
        }
    }
    return false;
}

// Drawn as large as the settings allow, on a desktop window, a wide phone's and a small
// 4:3 one, every page and the largest popups keep each widget on screen, and no two of the
// buttons a player can reach overlap (a fraction-placed Back button ran into the tiles, a
// fixed-size window over the screen's edge).
TEST_F(LayoutTest, TheLargestInterfaceKeepsEveryPageOnScreenAndItsButtonsApart) {
    StartMenu();
    auto& scale = world->add_system<eng::InterfaceScale>();
    scale.set_least_area(PlayerOptionsController::LeastInterfaceArea);
    scale.set_scale(static_cast<float>(PlayerOptions::MaxInterfaceScale) / 100.0f);
    const auto check = [&](const std::string& view) {
        for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1560, 720), glm::vec2(800, 600)}) {
            const auto layout = eng::UiLayout::compute(*world, screen);
            const std::string at = view + " at " + std::to_string(int(screen.x)) + "x" +
                                   std::to_string(int(screen.y)) + ": ";
            std::vector<const eng::UiLayout::Entry*> reachable;
            for (const eng::UiLayout::Entry& e : layout.entries()) {
                const eng::ScreenRect& r = e.rect;
                EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= screen.x + 0.5f &&
                            r.max.y <= screen.y + 0.5f)
                    << at << e.object->name << " leaves the screen";
                auto* button = e.object->get_component<eng::Button>();
                if (button && button->can_click() && !InsideAButton(*e.object) &&
                    layout.hit((r.min + r.max) * 0.5f) == button) {
                    reachable.push_back(&e);
                }
            }
            EXPECT_FALSE(reachable.empty()) << at;
            for (std::size_t i = 0; i < reachable.size(); ++i) {
                for (std::size_t j = i + 1; j < reachable.size(); ++j) {
                    const eng::ScreenRect &a = reachable[i]->rect, &b = reachable[j]->rect;
                    const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x ||
                                       a.max.y <= b.min.y || b.max.y <= a.min.y;
                    EXPECT_TRUE(apart)
                        << at << reachable[i]->object->name << " overlaps " << a.min.x << ","
                        << a.min.y << "-" << a.max.x << "," << a.max.y << " " << b.min.x << ","
                        << b.min.y << "-" << b.max.x << "," << b.max.y << " "
                        << reachable[j]->object->name;
                }
            }
        }
    };
    for (MenuNames page : {MenuNames::MAIN_MENU, MenuNames::MODE_SELCT_MENU,
                           MenuNames::ENVIORNMENT_SELECTION, MenuNames::VEHICLE_MENU}) {
        Menu().showMenu(page);
        Frames(1);
        check("page " + std::to_string(static_cast<int>(page)));
    }
    Menu().showMenu(MenuNames::MAIN_MENU);
    for (SubMenuNames popup :
         {SubMenuNames::SETTING_MENU, SubMenuNames::SCORES, SubMenuNames::CONTROLS}) {
        Menu().showSubMenu(popup);
        Frames(1);
        check("popup " + std::to_string(static_cast<int>(popup)));
        Menu().CloseSubMenu();
        Frames(1);
    }
}

// The text of the object `name` whose parent is `owner` (the first such in the scene).
const eng::Text* TextOf(const eng::World& world, const std::string& owner,
                        const std::string& name) {
    for (const auto& object : world.objects()) {
        const eng::Transform* parent = object->transform().parent();
        if (object->name == name && parent && parent->game_object().name == owner) {
            return object->get_component<eng::Text>();
        }
    }
    return nullptr;
}

// Neighbouring texts draw at one size and the controls' rows stay readable, at each size
// and drawn as large as the settings allow: the upgrade's caption and price filled boxes
// of their own and came out at two sizes, "Colour-blind colours" shrank below the other
// switches' captions, and the two-line key rows drew at 12 pixels on an 800 x 600 window.
TEST_F(LayoutTest, NeighbouringTextsDrawAtOneSizeAndTheKeyRowsStayReadable) {
    StartMenu();
    const eng::FontAtlas font;
    auto& scale = world->add_system<eng::InterfaceScale>();
    scale.set_least_area(PlayerOptionsController::LeastInterfaceArea);
    // Pixels a line of `text`'s label is drawn at, laid out at `screen`.
    const auto line_px = [&](const eng::Text* text, glm::vec2 screen) {
        const auto layout = eng::UiLayout::compute(*world, screen);
        const auto* e = text ? layout.find(text->game_object()) : nullptr;
        return e ? eng::TextFit::label(font, *e, text->text, text->align_left).scale *
                       eng::FontAtlas::bake_px
                 : 0.0f;
    };
    const std::pair<std::string, std::string> pairs[][2] = {
        {{"Upgrade", "Label"}, {"Upgrade", "Price"}},
        {{"ColourBlind", "Label"}, {"PedalToggle", "Label"}},
    };
    for (const int percent : {100, PlayerOptions::MaxInterfaceScale}) {
        scale.set_scale(static_cast<float>(percent) / 100.0f);
        for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1560, 720), glm::vec2(800, 600)}) {
            SCOPED_TRACE(std::to_string(percent) + "% at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            Menu().showMenu(MenuNames::VEHICLE_MENU);
            Frames(1);
            const eng::Text* caption = TextOf(*world, "Upgrade", "Label");
            ASSERT_TRUE(caption && caption->is_active_and_enabled());
            Menu().showSubMenu(SubMenuNames::CONTROLS);
            Frames(1);
            for (const auto& pair : pairs) {
                const float a = line_px(TextOf(*world, pair[0].first, pair[0].second), screen);
                const float b = line_px(TextOf(*world, pair[1].first, pair[1].second), screen);
                EXPECT_GT(a, 0.0f) << pair[0].first;
                EXPECT_NEAR(a, b, 0.02f * b) << pair[0].first << " beside " << pair[1].first;
            }
            EXPECT_GE(line_px(TextOf(*world, "pause", "Label"), screen), 15.0f)
                << "the key rows read small";
            Menu().CloseSubMenu();
            Frames(1);
        }
    }
}

// The garage's stat bars each lie on a track of their whole length with the captions in one
// column from the bars' left ends, and the pool of light under the bicycle fades out
// before its rim (a hard-edged disc looked like a cut-out on the deck).
TEST_F(LayoutTest, GarageStatBarsStandOnTracksUnderACaptionColumnAndTheLightFadesOut) {
    StartMenu();
    const eng::FontAtlas font;
    Menu().showMenu(MenuNames::VEHICLE_MENU);
    Frames(1);
    const auto layout = eng::UiLayout::compute(*world, {800, 600});
    for (const char* stat : {"Speed", "Acceleration", "Control", "N2O"}) {
        const eng::GameObject* row =
            Object("Canvas/Pages/VehicleMenu/Garage/Side/Stats/" + std::string(stat));
        ASSERT_NE(row, nullptr) << stat;
        const auto part = [&](const char* name) {
            const eng::Transform* t = row->transform().find(name);
            return t ? layout.find(t->game_object()) : nullptr;
        };
        const auto *track = part("Track"), *value = part("Value"), *caption = part("Caption");
        ASSERT_TRUE(track && value && caption) << stat;
        EXPECT_EQ(track->rect.min, value->rect.min) << stat;
        EXPECT_EQ(track->rect.max, value->rect.max) << stat;
        // Where the caption's letters start, as drawn: at the bar's left end.
        const eng::Text& text = *caption->object->get_component<eng::Text>();
        EXPECT_NEAR(eng::TextFit::label(font, *caption, text.text, text.align_left).box.min.x,
                    value->rect.min.x, 1.0f)
            << stat;
    }
    const eng::GameObject* pool = nullptr;
    for (const auto& object : world->objects()) {
        pool = object->name == "GarageLightPool" ? object.get() : pool;
    }
    ASSERT_NE(pool, nullptr);
    const eng::Mesh& mesh = *pool->get_component<eng::MeshRenderer>()->mesh;
    ASSERT_TRUE(mesh.is_consistent());
    float reach = 0.0f;
    for (const glm::vec3& p : mesh.positions) {
        reach = std::max(reach, glm::length(p));
    }
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const float r = glm::length(mesh.positions[i]) / reach;
        EXPECT_TRUE(r < 0.99f || mesh.colors[i].a == 0.0f) << "a visible rim at vertex " << i;
    }
    EXPECT_GT(mesh.colors.front().a, 0.3f) << "no light under the bicycle";
}

} // namespace
} // namespace menus_test
