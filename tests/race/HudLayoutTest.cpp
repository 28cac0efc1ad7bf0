/*
 * Checks where the race screen's widgets lie and whether its buttons can be reached, at several
 * window sizes. The fixture opens shipped level 1, which starts at the mission panel, and the
 * tests click on from there through the other panels. Two measures are used: a widget's own
 * rectangle, which works for closed panels too, and a computed layout, which also tells which
 * button a tap reaches. Layouts are computed afresh for each screen size and state, since both
 * change the result.
 */
#include "tests/race/RaceFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "game/progress/PlayerOptionsController.h"
#include "game/race/GameOverMenuManager.h"

namespace race_test {
namespace {

// A 16:9 window and a 20:9 phone, so anchoring faults that show only on a wide screen are caught
// as well.
const glm::vec2 Screens[] = {{1280.0f, 720.0f}, {2400.0f, 1080.0f}};

class HudLayout : public RaceTest {
protected:
    void SetUp() override {
        StartStore();
        OpenShipped(1);
    }
    eng::GameObject& Canvas() { return Find("RaceCanvas"); }

    // Every widget under the race screen, shown or not.
    std::vector<eng::GameObject*> Widgets() {
        std::vector<eng::GameObject*> found;
        // An explicit stack walks the whole tree from the canvas down. Nothing asks whether an
        // object is active, which is how closed panels get in.
        std::vector<eng::Transform*> open{&Canvas().transform()};
        while (!open.empty()) {
            eng::Transform* t = open.back();
            open.pop_back();
            const eng::GameObject& o = t->game_object();
            if (o.get_component<eng::Button>() || o.get_component<eng::Text>() ||
                o.get_component<eng::Image>() || o.get_component<eng::Toggle>()) {
                // One test covers all four kinds, so an object with both a button and an image is
                // listed once.
                found.push_back(&t->game_object());
            }
            for (std::size_t i = 0; i < t->child_count(); ++i) {
                open.push_back(&t->child(i));
            }
        }
        return found;
    }

    // Climbs the parents until it meets `root` or runs out. An object counts as under itself.
    static bool Under(const eng::GameObject& object, const eng::GameObject& root) {
        for (const eng::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
            if (&t->game_object() == &root) {
                return true;
            }
        }
        return false;
    }
    // Each active button under `layer` (default the whole screen), tapped at its centre,
    // reaches that button: none is off screen or covered by another widget.
    void ExpectEveryButtonTappable(const char* state, const char* layer = "RaceCanvas",
                                   const std::vector<glm::vec2>& screens = {std::begin(Screens),
                                                                            std::end(Screens)}) {
        for (glm::vec2 screen : screens) {
            const eng::UiLayout layout = eng::UiLayout::compute(*world, screen);
            int buttons = 0;
            for (const eng::UiLayout::Entry& e : layout.entries()) {
                auto* button = e.object->get_component<eng::Button>();
                // Buttons that cannot be clicked now, and those outside the layer asked for, are
                // passed over; the latter may rightly be covered by an open panel.
                if (!button || !button->can_click() || !Under(*e.object, Find(layer))) {
                    continue;
                }
                ++buttons;
                const glm::vec2 centre = (e.rect.min + e.rect.max) * 0.5f;
                // The hit test must give back this very button: a widget lying over its centre
                // would yield another button or none.
                EXPECT_EQ(layout.hit(centre), button)
                    << state << ": " << e.object->name << " at " << screen.x << "x" << screen.y;
                EXPECT_TRUE(e.rect.min.x >= 0 && e.rect.min.y >= 0 && e.rect.max.x <= screen.x &&
                            e.rect.max.y <= screen.y)
                    << state << ": " << e.object->name << " leaves the screen";
            }
            // Without this a state with no buttons at all would pass, since the checks above would
            // never run.
            EXPECT_GT(buttons, 1) << state;
        }
    }
    // Returns a copy, because the layout that owns the entry ends with this call. A widget that is
    // not laid out fails the test and gives an empty entry, so the caller's checks can still run
    // without following a null pointer.
    eng::UiLayout::Entry Placed(const std::string& name, glm::vec2 screen) {
        const eng::UiLayout layout = eng::UiLayout::compute(*world, screen);
        const eng::UiLayout::Entry* entry = layout.find(Find(name));
        EXPECT_NE(entry, nullptr) << name << " is not laid out";
        return entry ? *entry : eng::UiLayout::Entry{nullptr, {}, 0.0f};
    }
};

// Every widget has a place, and it lies on the screen at a desktop window's and a wide
// phone's size; the panels that are closed now are checked as they would open.
TEST_F(HudLayout, EveryWidgetIsPlacedOnScreenAtAnySize) {
    const std::vector<eng::GameObject*> widgets = Widgets();
    // Guards the loop below: if the walk found few widgets or none, it would pass without checking
    // much.
    EXPECT_GT(widgets.size(), 60u);
    for (const eng::GameObject* object : widgets) {
        const auto* rect = object->get_component<eng::UiRect>();
        // Must stop the test, not just note the failure, as the pointer is used right below.
        ASSERT_NE(rect, nullptr) << object->name << " has no place";
        for (glm::vec2 screen : Screens) {
            // As the drawing lays it out: reference pixels on a screen scaled to fit.
            const glm::vec2 reference = screen / eng::Canvas().scale_factor(screen);
            // Both rectangles are in reference pixels, so they can be compared directly; window
            // pixels would not match once the scale differs from 1.
            const eng::UiRect::Rect placed = rect->screen_rect(reference);
            const eng::UiRect::Rect whole{{0.0f, 0.0f}, reference};
            EXPECT_GT(placed.size().x, 0.0f) << object->name;
            EXPECT_GT(placed.size().y, 0.0f) << object->name;
            // Two opposite corners are enough, as the rectangles are upright.
            EXPECT_TRUE(whole.contains(placed.min) && whole.contains(placed.max))
                << object->name << " leaves the " << screen.x << "x" << screen.y << " screen";
        }
    }
}

// The limits are shares of the screen, so one set serves every width. At 1280x720 the steering
// must end before x = 384 and the pedals begin after x = 896, all of them below y = 252; at
// 2400x1080 the limits are 720, 1680 and 378.
TEST_F(HudLayout, TheDrivingButtonsSitUnderTheThumbsAndTheClockOnTop) {
    Click("Start", "MissionInfo");
    Frames(1);
    for (glm::vec2 screen : Screens) {
        // Window pixels from the bottom left: the steering low on the left, the pedals low
        // on the right, whatever the width.
        for (const char* name : {"Left", "Right"}) {
            const eng::ScreenRect r = Placed(name, screen).rect;
            EXPECT_LT(r.max.x, screen.x * 0.3f) << name;
            EXPECT_LT(r.max.y, screen.y * 0.35f) << name;
        }
        for (const char* name : {"Gas", "Brake"}) {
            const eng::ScreenRect r = Placed(name, screen).rect;
            EXPECT_GT(r.min.x, screen.x * 0.7f) << name;
            EXPECT_LT(r.max.y, screen.y * 0.35f) << name;
        }
        const eng::ScreenRect clock = Placed("Clock", screen).rect;
        // The clock's middle, not its edge, is held to the centre line, within one pixel.
        EXPECT_NEAR((clock.min.x + clock.max.x) * 0.5f, screen.x * 0.5f, 1.0f);
        EXPECT_GT(clock.min.y, screen.y * 0.85f);
        const eng::ScreenRect health = Placed("HealthBar", screen).rect;
        EXPECT_LT(health.min.x, screen.x * 0.1f);
        EXPECT_GT(health.min.y, screen.y * 0.85f);
        for (const char* name : {"PauseButton", "ResetButton"}) {
            const eng::ScreenRect r = Placed(name, screen).rect;
            EXPECT_GT(r.min.x, screen.x * 0.75f) << name;
            EXPECT_GT(r.min.y, screen.y * 0.8f) << name;
        }
    }
}

// Each state the race screen passes through, with the buttons it offers.
TEST_F(HudLayout, EveryButtonOfEveryPanelCanBeTapped) {
    // The order matters: each step clicks a button on the panel that the step before left open.
    ExpectEveryButtonTappable("mission");
    Click("Start", "MissionInfo");
    Frames(1);
    ExpectEveryButtonTappable("racing");
    Click("PauseButton");
    Frames(1);
    EXPECT_TRUE(Active("PausePanel"));
    ExpectEveryButtonTappable("paused", "PausePanel");
    for (glm::vec2 screen : Screens) {
        const eng::ScreenRect gas = Placed("Gas", screen).rect;
        // The gas pedal still has its place in the layout while paused, but a tap there must reach
        // no button at all.
        EXPECT_EQ(eng::UiLayout::compute(*world, screen).hit((gas.min + gas.max) * 0.5f), nullptr)
            << "the open panel takes the taps meant for the race below";
    }
    Click("Resume", "PausePanel");
    Frames(1);
    // Opened by hand, since no advertisement provider is attached here and a lost race would go
    // straight to the results.
    Find("RevivePanel").set_active(true);
    ExpectEveryButtonTappable("revive", "RevivePanel");
    Click("No", "RevivePanel");
    Frames(1);
    EXPECT_TRUE(Active("GameOverMenu"));
    // Shown by hand so that the results are checked with this button among them, and so that the
    // skip question can be opened from it.
    Find("SkipLevel").set_active(true);
    ExpectEveryButtonTappable("results", "GameOverPanel");
    Click("SkipLevel");
    Frames(1);
    EXPECT_TRUE(Active("SkipUI"));
    ExpectEveryButtonTappable("skip question", "SkipUI");
}

// At the largest interface size, on a small 4:3 window and on a wide phone's, the race
// screen is drawn larger yet keeps the thumbs' buttons and the clock in their corners, and
// every panel's buttons stay on screen and can be tapped.
TEST_F(HudLayout, TheLargestInterfaceKeepsTheRaceScreenInItsCorners) {
    const std::vector<glm::vec2> screens{{800.0f, 600.0f}, {1560.0f, 720.0f}};
    auto& scale = world->add_system<eng::InterfaceScale>();
    scale.set_least_area(PlayerOptionsController::LeastInterfaceArea);
    // The option is kept in percent and the system takes a factor: 150, for example, would become
    // 1.5.
    const float largest = static_cast<float>(PlayerOptions::MaxInterfaceScale) / 100.0f;
    scale.set_scale(largest);
    ExpectEveryButtonTappable("mission", "RaceCanvas", screens);
    Click("Start", "MissionInfo");
    Frames(1);
    // Back to the plain size for a moment to measure the pedal's height on each screen. The
    // heights are stored in the order of `screens`, so the loop below can pair them by index.
    scale.set_scale(1.0f);
    std::vector<float> plain;
    for (glm::vec2 screen : screens) {
        plain.push_back(Placed("Gas", screen).rect.size().y);
    }
    scale.set_scale(largest);
    ExpectEveryButtonTappable("racing", "RaceCanvas", screens);
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const glm::vec2 screen = screens[i];
        // The pedal must grow by more than a fifth: one 100 pixels high at plain size has to pass
        // 120.
        EXPECT_GT(Placed("Gas", screen).rect.size().y, plain[i] * 1.2f) << "not drawn larger";
        for (const char* name : {"Left", "Right"}) {
            const eng::ScreenRect r = Placed(name, screen).rect;
            // Wider limits than at the plain size, as the buttons are larger: on the 800x600
            // window the steering must end before x = 280 and below y = 240.
            EXPECT_TRUE(r.min.x >= 0.0f && r.max.x < screen.x * 0.35f && r.min.y >= 0.0f &&
                        r.max.y < screen.y * 0.4f)
                << name << " at " << screen.x << "x" << screen.y;
        }
        for (const char* name : {"Gas", "Brake"}) {
            const eng::ScreenRect r = Placed(name, screen).rect;
            // The mirror of the steering's limits: on the 800x600 window the pedals begin after x
            // = 520.
            EXPECT_TRUE(r.min.x > screen.x * 0.65f && r.max.x <= screen.x && r.min.y >= 0.0f &&
                        r.max.y < screen.y * 0.4f)
                << name << " at " << screen.x << "x" << screen.y;
        }
        for (const char* name : {"PauseButton", "HealthBar", "Clock"}) {
            const eng::ScreenRect r = Placed(name, screen).rect;
            EXPECT_TRUE(r.min.y > screen.y * 0.75f && r.max.y <= screen.y && r.min.x >= 0.0f &&
                        r.max.x <= screen.x)
                << name << " at " << screen.x << "x" << screen.y;
        }
    }
    Click("PauseButton");
    Frames(1);
    ExpectEveryButtonTappable("paused", "PausePanel", screens);
    Click("Resume", "PausePanel");
    Frames(1);
    // Here the prompt is only the way to the results panel, whose buttons are checked next.
    Find("RevivePanel").set_active(true);
    Click("No", "RevivePanel");
    Frames(1);
    Find("SkipLevel").set_active(true);
    ExpectEveryButtonTappable("results", "GameOverPanel", screens);
}

} // namespace
} // namespace race_test
