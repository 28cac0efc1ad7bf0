#include "engine/ui/UiLayout.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

namespace {

using eng::RectTransform;

class UiLayoutTest : public ::testing::Test {
protected:
    eng::World world;
    eng::GameObject& canvas = world.create("canvas");
    UiLayoutTest() { canvas.add_component<eng::Canvas>(); }

    eng::GameObject& widget(const char* name, eng::GameObject& parent, glm::vec2 amin,
                            glm::vec2 amax, glm::vec2 omin, glm::vec2 omax) {
        eng::GameObject& o = world.create(name, &parent);
        auto& rt = o.add_component<RectTransform>();
        rt.anchor_min = amin, rt.anchor_max = amax, rt.offset_min = omin, rt.offset_max = omax;
        return o;
    }
    eng::ScreenRect rect_of(const eng::GameObject& o, glm::vec2 screen) {
        const auto layout = eng::UiLayout::compute(world, screen);
        const auto* e = layout.find(o);
        return e ? e->rect : eng::ScreenRect{};
    }
};

// The rows of RectTransform's table, on the reference-sized window (scale 1).
TEST_F(UiLayoutTest, AnchorsAndOffsetsPlaceRectangles) {
    struct Row {
        glm::vec2 amin, amax, omin, omax, want_min, want_max;
    };
    const Row rows[] = {
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {1280, 720}},
        {{.5f, .5f}, {.5f, .5f}, {-100, -30}, {100, 30}, {540, 330}, {740, 390}},
        {{1, 1}, {1, 1}, {-90, -90}, {-10, -10}, {1190, 630}, {1270, 710}},
        {{0, 1}, {1, 1}, {0, -60}, {0, 0}, {0, 660}, {1280, 720}},
    };
    for (const Row& r : rows) {
        eng::GameObject& o = widget("w", canvas, r.amin, r.amax, r.omin, r.omax);
        const eng::ScreenRect got = rect_of(o, {1280, 720});
        EXPECT_EQ(got.min, r.want_min);
        EXPECT_EQ(got.max, r.want_max);
        o.set_active(false);
    }
}

TEST_F(UiLayoutTest, ChildrenHangFromTheirParentsRectangle) {
    eng::GameObject& panel = widget("panel", canvas, {0, 0}, {0, 0}, {100, 100}, {500, 300});
    eng::GameObject& child = widget("child", panel, {1, 1}, {1, 1}, {-50, -50}, {0, 0});
    const eng::ScreenRect r = rect_of(child, {1280, 720});
    EXPECT_EQ(r.min, glm::vec2(450, 250));
    EXPECT_EQ(r.max, glm::vec2(500, 300));
}

// Scale grows with the window; on any shape of window the reference area fits, so a
// row 1200 reference pixels wide always stays on screen.
TEST_F(UiLayoutTest, CanvasScaleFollowsTheWindow) {
    const auto& c = *canvas.get_component<eng::Canvas>();
    EXPECT_FLOAT_EQ(c.scale_factor({1280, 720}), 1.0f);
    EXPECT_FLOAT_EQ(c.scale_factor({2560, 1440}), 2.0f);
    EXPECT_FLOAT_EQ(c.scale_factor({2340, 1080}), 1.5f) << "the height decides on a wide phone";
    EXPECT_FLOAT_EQ(c.scale_factor({720, 1280}), 0.5625f) << "the width on a narrow window";
    eng::GameObject& bar = widget("bar", canvas, {.5f, 0}, {.5f, 0}, {-600, 10}, {600, 90});
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2340, 1080), glm::vec2(1080, 2340),
                             glm::vec2(720, 1280)}) {
        const eng::ScreenRect r = rect_of(bar, screen);
        EXPECT_GE(r.min.x, 0.0f) << screen.x << "x" << screen.y;
        EXPECT_LE(r.max.x, screen.x * 1.0001f) << screen.x << "x" << screen.y;
    }
}

TEST_F(UiLayoutTest, TapsFindTheWidgetOnTop) {
    eng::GameObject& back = widget("back", canvas, {0, 0}, {0, 0}, {0, 0}, {400, 400});
    auto& under = back.add_component<eng::Button>();
    eng::GameObject& front = widget("front", canvas, {0, 0}, {0, 0}, {100, 100}, {300, 300});
    auto& over = front.add_component<eng::Button>();
    eng::GameObject& label = widget("label", front, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label.add_component<eng::Text>().text = "GO";
    eng::GameObject& icon = widget("icon", front, {0, 0}, {0, 0}, {0, 0}, {20, 20});
    icon.add_component<eng::Image>();
    const auto layout = eng::UiLayout::compute(world, {1280, 720});
    EXPECT_EQ(layout.hit({50, 50}), &under);
    EXPECT_EQ(layout.hit({200, 200}), &over) << "the label belongs to its button";
    EXPECT_EQ(layout.hit({105, 105}), &over) << "so does its icon";
    EXPECT_EQ(layout.hit({500, 500}), nullptr);
    over.interactable = false;
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({200, 200}), nullptr)
        << "a disabled button on top takes the tap, it does not fall through";
    front.set_active(false);
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({200, 200}), &under);
}

TEST_F(UiLayoutTest, PanelsBlockTapsButBareTextsDoNot) {
    eng::GameObject& button = widget("button", canvas, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    auto& b = button.add_component<eng::Button>();
    eng::GameObject& caption = widget("caption", canvas, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    caption.add_component<eng::Text>().text = "over the button";
    eng::GameObject& panel = widget("panel", canvas, {0, 0}, {0, 0}, {0, 100}, {200, 200});
    auto& image = panel.add_component<eng::Image>();
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({50, 50}), &b);
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({50, 150}), nullptr);
    image.color.a = 0.0f; // an invisible image does not block
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({50, 150}), &b);
    image.color.a = 0.8f;
    image.catches_taps = false; // nor does a curtain that lets taps through
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({50, 150}), &b);
}

TEST_F(UiLayoutTest, CanvasesDrawBySortOrder) {
    eng::GameObject& second = world.create("overlay");
    second.add_component<eng::Canvas>().sort_order = 5;
    eng::GameObject& top = widget("top", second, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& on_top = top.add_component<eng::Toggle>();
    canvas.get_component<eng::Canvas>()->sort_order = 10;
    eng::GameObject& low = widget("low", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& drawn_last = low.add_component<eng::Button>();
    const auto layout = eng::UiLayout::compute(world, {1280, 720});
    ASSERT_EQ(layout.entries().size(), 2u);
    EXPECT_EQ(layout.entries()[0].object, &top);
    EXPECT_EQ(layout.hit({10, 10}), &drawn_last);
    (void)on_top;
}

} // namespace

namespace {

// A window scaling into view (as the race's panels do) takes its children with it: the
// pixel offsets inside shrink with it, and at scale 0 nothing of it can be tapped.
TEST(UiRectLayout, ATransformsScaleShrinksItsRectangleAndItsChildren) {
    eng::World world;
    eng::GameObject& root = world.create("screen");
    root.add_component<eng::UiRect>();
    eng::GameObject& window = world.create("window", &root);
    window.add_component<eng::UiRect>().centred({0.5f, 0.5f}, {400.0f, 200.0f});
    eng::GameObject& button = world.create("button", &window);
    button.add_component<eng::UiRect>()
        .offsets({20.0f, 20.0f}, {120.0f, 60.0f})
        .anchors({0, 0}, {0, 0});
    auto& tap = button.add_component<eng::Button>();
    const auto rect_of = [&](const eng::GameObject& o) {
        const auto layout = eng::UiLayout::compute(world, {1280.0f, 720.0f});
        return layout.find(o)->rect;
    };
    EXPECT_EQ(rect_of(window).min, glm::vec2(440.0f, 260.0f));
    EXPECT_EQ(rect_of(button).min, glm::vec2(460.0f, 400.0f)) << "20 in from the top left";
    window.transform().set_local_scale({0.5f, 0.5f, 1.0f});
    EXPECT_EQ(rect_of(window).min, glm::vec2(540.0f, 310.0f));
    EXPECT_EQ(rect_of(window).max, glm::vec2(740.0f, 410.0f));
    EXPECT_EQ(rect_of(button).min, glm::vec2(550.0f, 380.0f));
    EXPECT_EQ(rect_of(button).max, glm::vec2(600.0f, 400.0f));
    window.transform().set_local_scale({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(rect_of(button).size(), glm::vec2(0.0f));
    EXPECT_EQ(eng::UiLayout::compute(world, {1280.0f, 720.0f}).hit({640.0f, 360.0f}), nullptr);
    window.transform().set_local_scale(glm::vec3(1.0f));
    EXPECT_EQ(eng::UiLayout::compute(world, {1280.0f, 720.0f}).hit({470.0f, 410.0f}), &tap);
}

} // namespace
