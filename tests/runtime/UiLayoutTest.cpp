/*
 * Checks how widget rectangles follow from anchors, offsets and window scale, and which widget a
 * tap reaches. The tests build a small tree of objects in a new world and pass it to
 * UiLayout::compute; find then gives an object's rectangle and hit the component under a point,
 * and after a change to the tree the layout is computed again. Screen points are in pixels from
 * the bottom left, y upwards. RectTransform offsets run the same way, while UiRect measures y
 * downwards from the top of its parent, so the expected numbers of the two kinds look flipped.
 */
#include "engine/ui/UiLayout.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <utility>

namespace {

using eng::RectTransform;

class UiLayoutTest : public ::testing::Test {
protected:
    // Must stay declared before canvas: members initialise in declaration order, and canvas is
    // created out of this world.
    eng::World world;
    eng::GameObject& canvas = world.create("canvas");
    UiLayoutTest() { canvas.add_component<eng::Canvas>(); }

    // Offsets are reference pixels added to the anchor points, which are fractions of the parent's
    // rectangle. Order of calls matters: of two overlapping siblings, the one created later lies
    // on top in the tap tests.
    eng::GameObject& widget(const char* name, eng::GameObject& parent, glm::vec2 amin,
                            glm::vec2 amax, glm::vec2 omin, glm::vec2 omax) {
        eng::GameObject& o = world.create(name, &parent);
        auto& rt = o.add_component<RectTransform>();
        rt.anchor_min = amin, rt.anchor_max = amax, rt.offset_min = omin, rt.offset_max = omax;
        return o;
    }
    // Computes a new layout on each call, so it sees the tree as it is now. An object without an
    // entry gives a default ScreenRect instead of a crash, and the expectation then fails on its
    // numbers.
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
    // An edge is anchor times window plus offset. Second row: 0.5 * 1280 - 100 = 540 and 0.5 * 720
    // - 30 = 330. The last row is a strip along the top: both y anchors are 1, so it runs from 720
    // - 60 = 660 to 720.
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
        // The rows share one canvas, so a finished widget is switched off before the next is
        // added.
        o.set_active(false);
    }
}

TEST_F(UiLayoutTest, ChildrenHangFromTheirParentsRectangle) {
    eng::GameObject& panel = widget("panel", canvas, {0, 0}, {0, 0}, {100, 100}, {500, 300});
    // Both anchors sit on the panel's upper right corner, (500, 300), not the window's; 50 back
    // from there gives (450, 250).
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
    // The smaller of width / 1280 and height / 720 wins: here 2340 / 1280 is about 1.83 and 1080 /
    // 720 is 1.5. On the narrow window below it is 720 / 1280 = 0.5625 against about 1.78.
    EXPECT_FLOAT_EQ(c.scale_factor({2340, 1080}), 1.5f) << "the height decides on a wide phone";
    EXPECT_FLOAT_EQ(c.scale_factor({720, 1280}), 0.5625f) << "the width on a narrow window";
    // Centred on the window's width and 1200 across. On a 720 pixel wide window each half is 600 *
    // 0.5625 = 337.5 pixels, so the bar runs from 22.5 to 697.5.
    eng::GameObject& bar = widget("bar", canvas, {.5f, 0}, {.5f, 0}, {-600, 10}, {600, 90});
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2340, 1080), glm::vec2(1080, 2340),
                             glm::vec2(720, 1280)}) {
        const eng::ScreenRect r = rect_of(bar, screen);
        EXPECT_GE(r.min.x, 0.0f) << screen.x << "x" << screen.y;
        // The small factor leaves room for float rounding in the scaled edge.
        EXPECT_LE(r.max.x, screen.x * 1.0001f) << screen.x << "x" << screen.y;
    }
}

TEST_F(UiLayoutTest, TapsFindTheWidgetOnTop) {
    eng::GameObject& back = widget("back", canvas, {0, 0}, {0, 0}, {0, 0}, {400, 400});
    auto& under = back.add_component<eng::Button>();
    // Lies wholly inside back, so a tap at (200, 200) is over both buttons and only the order
    // decides, while (50, 50) is over back alone.
    eng::GameObject& front = widget("front", canvas, {0, 0}, {0, 0}, {100, 100}, {300, 300});
    auto& over = front.add_component<eng::Button>();
    eng::GameObject& label = widget("label", front, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label.add_component<eng::Text>().text = "GO";
    // Fills (100, 100) to (120, 120) on screen, as its offsets count from front's corner; the tap
    // at (105, 105) below therefore lands on the image itself and has to be passed up to the
    // button.
    eng::GameObject& icon = widget("icon", front, {0, 0}, {0, 0}, {0, 0}, {20, 20});
    icon.add_component<eng::Image>();
    const auto layout = eng::UiLayout::compute(world, {1280, 720});
    EXPECT_EQ(layout.hit({50, 50}), &under);
    EXPECT_EQ(layout.hit({200, 200}), &over) << "the label belongs to its button";
    EXPECT_EQ(layout.hit({105, 105}), &over) << "so does its icon";
    EXPECT_EQ(layout.hit({500, 500}), nullptr);
    // Null and not under: the disabled button still covers the point. Only taking the whole object
    // out of the layout, as set_active does below, uncovers the button behind.
    over.interactable = false;
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({200, 200}), nullptr)
        << "a disabled button on top takes the tap, it does not fall through";
    front.set_active(false);
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({200, 200}), &under);
}

TEST_F(UiLayoutTest, PanelsBlockTapsButBareTextsDoNot) {
    eng::GameObject& button = widget("button", canvas, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    auto& b = button.add_component<eng::Button>();
    // A sibling of the button, not a child, so a tap at (50, 50) reaching the button shows that
    // the text was passed over, not that it handed the tap to a parent.
    eng::GameObject& caption = widget("caption", canvas, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    caption.add_component<eng::Text>().text = "over the button";
    // Covers only the upper half of the button, y from 100 to 200. The taps at y = 150 meet the
    // panel and the one at y = 50 the caption.
    eng::GameObject& panel = widget("panel", canvas, {0, 0}, {0, 0}, {0, 100}, {200, 200});
    auto& image = panel.add_component<eng::Image>();
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({50, 50}), &b);
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({50, 150}), nullptr);
    image.color.a = 0.0f; // an invisible image does not block
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({50, 150}), &b);
    // Made visible again first, so that catches_taps alone can explain the tap getting through.
    image.color.a = 0.8f;
    image.catches_taps = false; // nor does a curtain that lets taps through
    EXPECT_EQ(eng::UiLayout::compute(world, {1280, 720}).hit({50, 150}), &b);
}

TEST_F(UiLayoutTest, CanvasesDrawBySortOrder) {
    eng::GameObject& second = world.create("overlay");
    second.add_component<eng::Canvas>().sort_order = 5;
    eng::GameObject& top = widget("top", second, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& on_top = top.add_component<eng::Toggle>();
    // 10 against the overlay's 5 puts the first canvas on top, although it was created first. With
    // creation order alone the overlay would win and the test would prove nothing.
    canvas.get_component<eng::Canvas>()->sort_order = 10;
    eng::GameObject& low = widget("low", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& drawn_last = low.add_component<eng::Button>();
    const auto layout = eng::UiLayout::compute(world, {1280, 720});
    // Only the two widgets have entries, the canvases themselves none. Entries are in drawing
    // order, lowest first, and hit prefers the later one.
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
    // 400 x 200 around the window's middle (640, 360): x from 440 to 840, y from 260 to 460.
    window.add_component<eng::UiRect>().centred({0.5f, 0.5f}, {400.0f, 200.0f});
    eng::GameObject& button = world.create("button", &window);
    // Offsets count from the parent's top left corner, y downwards. With the parent's top at 460
    // the button spans y from 460 - 60 = 400 to 460 - 20 = 440, and x from 460 to 560.
    button.add_component<eng::UiRect>()
        .offsets({20.0f, 20.0f}, {120.0f, 60.0f})
        .anchors({0, 0}, {0, 0});
    auto& tap = button.add_component<eng::Button>();
    // Uses find's result directly, so an object asked for here must have an entry, also while its
    // window is at scale 0.
    const auto rect_of = [&](const eng::GameObject& o) {
        const auto layout = eng::UiLayout::compute(world, {1280.0f, 720.0f});
        return layout.find(o)->rect;
    };
    EXPECT_EQ(rect_of(window).min, glm::vec2(440.0f, 260.0f));
    EXPECT_EQ(rect_of(button).min, glm::vec2(460.0f, 400.0f)) << "20 in from the top left";
    // Scaling is about the rectangle's centre: 200 x 100 around (640, 360). The button's offsets
    // halve too: x = 540 + 10 = 550 and its top at 410 - 10 = 400.
    window.transform().set_local_scale({0.5f, 0.5f, 1.0f});
    EXPECT_EQ(rect_of(window).min, glm::vec2(540.0f, 310.0f));
    EXPECT_EQ(rect_of(window).max, glm::vec2(740.0f, 410.0f));
    EXPECT_EQ(rect_of(button).min, glm::vec2(550.0f, 380.0f));
    EXPECT_EQ(rect_of(button).max, glm::vec2(600.0f, 400.0f));
    window.transform().set_local_scale({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(rect_of(button).size(), glm::vec2(0.0f));
    EXPECT_EQ(eng::UiLayout::compute(world, {1280.0f, 720.0f}).hit({640.0f, 360.0f}), nullptr);
    // Back at full size the same button takes taps again, so scale 0 left nothing behind; (470,
    // 410) is just inside its corner.
    window.transform().set_local_scale(glm::vec3(1.0f));
    EXPECT_EQ(eng::UiLayout::compute(world, {1280.0f, 720.0f}).hit({470.0f, 410.0f}), &tap);
}

// The player's size multiplies the fit, but only as far as the least area the layouts need
// still covers the window; smaller sizes always apply.
TEST(InterfaceScaleLayout, TheSizeGrowsTheFitAsFarAsTheLeastAreaCovers) {
    struct Row {
        float scale;
        glm::vec2 screen;
        glm::vec2 least;
        float want;
        const char* why;
    };
    const glm::vec2 least{1024.0f, 576.0f};
    // The result is the fit times the player's size, capped by the smaller of width / least width
    // and height / least height, but the cap never goes below the fit. For 800 x 600 the fit is
    // 0.625; 1.5 times that is 0.9375, and 800 / 1024 = 0.78125 caps it. With a least area of 1400
    // x 800 the cap would be 0.9, so the fit of 1 stands. The 9.0 row has a fit of 2 and ends at
    // 4, so the size itself was held to 2.
    const Row rows[] = {
        {1.0f, {1280, 720}, least, 1.0f, "as made"},
        {1.2f, {1280, 720}, least, 1.2f, "room to spare"},
        {1.5f, {1280, 720}, least, 1.25f, "the least area binds"},
        {1.5f, {1560, 720}, least, 1.25f, "the height binds on a wide phone"},
        {1.5f, {800, 600}, least, 0.78125f, "the width binds on a 4:3 window"},
        {0.8f, {800, 600}, least, 0.5f, "smaller always applies"},
        {1.5f, {1280, 720}, {1400, 800}, 1.0f, "a least area above the reference never shrinks"},
        {9.0f, {2560, 1440}, {320, 180}, 4.0f, "kept to the largest size"},
        {std::numeric_limits<float>::quiet_NaN(), {1280, 720}, least, 1.0f, "not a number"},
    };
    for (const Row& row : rows) {
        // A new world for each row, so that no size or least area carries over from the row
        // before.
        eng::World world;
        auto& scale = world.add_system<eng::InterfaceScale>();
        scale.set_scale(row.scale);
        scale.set_least_area(row.least);
        const float fit = eng::Canvas().scale_factor(row.screen);
        EXPECT_FLOAT_EQ(scale.apply(fit, row.screen), row.want) << row.why;
        // A widget hung from the bottom right corner stays there, at the size asked.
        eng::GameObject& corner = world.create("corner");
        // Goes through the whole layout, to show that compute applies the same scale as apply. At
        // 1.25 on 1280 x 720 the right edge is 1280 - 12.5 = 1267.5, the bottom edge 12.5 and the
        // width 125.
        corner.add_component<eng::UiRect>()
            .anchors({1, 1}, {1, 1})
            .offsets({-110, -60}, {-10, -10});
        const eng::ScreenRect r = eng::UiLayout::compute(world, row.screen).find(corner)->rect;
        EXPECT_FLOAT_EQ(r.max.x, row.screen.x - 10.0f * row.want) << row.why;
        EXPECT_FLOAT_EQ(r.min.y, 10.0f * row.want) << row.why;
        EXPECT_FLOAT_EQ(r.size().x, 100.0f * row.want) << row.why;
    }
}

// A box of its own size sits centred in its anchor box and, where that is too small (a
// large interface), shrinks to fit it, its children with it.
TEST(InterfaceScaleLayout, AFittedBoxShrinksToItsAnchorBoxWithItsChildren) {
    eng::World world;
    auto& scale = world.add_system<eng::InterfaceScale>();
    // Small enough that it caps the scale only at 4, so the sizes 1.5 and 2 below take full
    // effect.
    scale.set_least_area({320.0f, 180.0f});
    eng::GameObject& window = world.create("window");
    window.add_component<eng::UiRect>().fitted_size = {800.0f, 400.0f};
    eng::GameObject& button = world.create("button", &window);
    button.add_component<eng::UiRect>().anchors({0, 0}, {0, 0}).offsets({20, 20}, {120, 60});
    // Both rectangles come from one layout and are returned as copies, since the layout ends with
    // the call.
    const auto rects = [&] {
        const auto layout = eng::UiLayout::compute(world, {1280.0f, 720.0f});
        return std::pair(layout.find(window)->rect, layout.find(button)->rect);
    };
    auto [w, b] = rects();
    // (1280 - 800) / 2 = 240 and (720 - 400) / 2 = 160. The window's top is then at 560, which
    // puts the button's lower edge at 560 - 60 = 500.
    EXPECT_EQ(w.min, glm::vec2(240.0f, 160.0f)) << "centred at its own size";
    EXPECT_EQ(b.min, glm::vec2(260.0f, 500.0f));
    scale.set_scale(1.5f); // 853 x 480 reference pixels: room enough
    std::tie(w, b) = rects();
    EXPECT_FLOAT_EQ(w.size().x, 1200.0f);
    // The shrink is one factor for both axes, the smaller of 640 / 800 = 0.8 and 360 / 400 = 0.9,
    // so the shape is kept. In pixels that is 1280 x 640.
    scale.set_scale(2.0f); // 640 x 360: the window shrinks to 640 x 320
    std::tie(w, b) = rects();
    EXPECT_FLOAT_EQ(w.min.x, 0.0f);
    EXPECT_FLOAT_EQ(w.max.x, 1280.0f);
    EXPECT_FLOAT_EQ(w.size().y, 640.0f);
    EXPECT_FLOAT_EQ(b.min.x, 32.0f) << "20 in, shrunk by 0.8, at 2 pixels a reference pixel";
    // 100 wide * 0.8 * 2 = 160.
    EXPECT_FLOAT_EQ(b.size().x, 160.0f);
}

} // namespace
