/*
 * Checks timed interface effects: blinking widgets, a popup that grows when shown, and tweens with
 * their easing curves and callbacks. The effects restart when their object is activated, so the
 * fixtures prepare it while inactive and each test chooses the moment it is shown. Time then
 * advances in fixed frames, and the tests read the widget's enabled flag, the local scale or the
 * log. Hiding and showing again partway through is tested for both the blink and the growth, since
 * neither may carry over its old progress.
 */
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenery/BlinkImage.h"
#include "game/scenery/BlinkText.h"
#include "game/scenery/ScaleSample.h"
#include "game/scenery/TweenEventLogger.h"
#include "packages/tween/Easing.h"
#include "packages/tween/Tween.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr float kEffectFrame = 0.05f;

// Adding 0.5 before the cast rounds to the nearest whole frame: 0.15 s gives 3 frames even if the
// division lands just under 3.
void run(eng::World& world, float seconds) {
    for (int frames = static_cast<int>(seconds / kEffectFrame + 0.5f); frames > 0; --frames) {
        world.tick(kEffectFrame);
    }
}

// Both blink components behave alike; they differ in the widget they switch.
template <class Blink, class Widget> struct BlinkCase {
    using BlinkType = Blink;
    using WidgetType = Widget;
};

template <class Case> struct BlinkTest : ::testing::Test {
    eng::World world;
    eng::GameObject& label = world.create("label");
    typename Case::WidgetType& widget = label.add_component<typename Case::WidgetType>();
    typename Case::BlinkType* blink = nullptr;

    void SetUp() override {
        // The object is inactive while the component is added, so the widget is assigned before
        // the blink is first shown.
        label.set_active(false);
        blink = &label.add_component<typename Case::BlinkType>();
        blink->flashingText = widget;
    }
};

using BlinkCases =
    ::testing::Types<BlinkCase<BlinkImage, eng::Image>, BlinkCase<BlinkText, eng::Text>>;
TYPED_TEST_SUITE(BlinkTest, BlinkCases);

TYPED_TEST(BlinkTest, ShowingAgainStartsAFullShownPhase) {
    // The fixture is a template base here, so its members are only found through this->.
    eng::World& w = this->world;
    this->label.set_active(true);
    EXPECT_TRUE(this->widget.enabled());
    run(w, 0.15f);
    EXPECT_TRUE(this->widget.enabled());
    // 0.45 s in total, past the first 0.3 s phase.
    run(w, 0.3f);
    EXPECT_FALSE(this->widget.enabled());
    this->label.set_active(false); // hidden in a hidden phase: shown again, it starts shown
    this->label.set_active(true);
    EXPECT_TRUE(this->widget.enabled());

    run(w, 0.1f); // hidden 0.1 s into a shown phase, then shown again
    this->label.set_active(false);
    run(w, 1.0f);
    this->label.set_active(true);
    EXPECT_TRUE(this->widget.enabled());
    // Had the 0.1 s from before hiding been kept, this would be 0.35 s into the phase and the
    // widget already off.
    run(w, 0.25f);
    EXPECT_TRUE(this->widget.enabled()) << "the new routine shows a whole 0.3 s phase";
    run(w, 0.1f);
    EXPECT_FALSE(this->widget.enabled());
}

TYPED_TEST(BlinkTest, StandsStillAtTimeScaleZeroAndCrawlsAtOneTenThousandth) {
    eng::World& w = this->world;
    this->label.set_active(true);
    w.time().set_time_scale(0.0f);
    run(w, 10.0f);
    EXPECT_TRUE(this->widget.enabled());

    w.time().set_time_scale(0.0001f); // 0.3 s of game time is 3000 s of real time
    for (int i = 0; i < 11600; ++i) { // 2900 s in the longest frames the loop allows
        w.tick(0.25f);
    }
    // 2900 s at this scale is 0.29 s of game time, just short of the switch; the 200 s below bring
    // it to 0.31.
    EXPECT_TRUE(this->widget.enabled());
    for (int i = 0; i < 800; ++i) { // 200 s more
        w.tick(0.25f);
    }
    EXPECT_FALSE(this->widget.enabled());
}

// The label still carries a widget, so this also shows that the blink does not look one up on its
// own object. One second is longer than a shown phase, so a switch would have been seen.
TYPED_TEST(BlinkTest, WithoutAWidgetNothingHappens) {
    this->blink->flashingText = nullptr;
    this->label.set_active(true);
    run(this->world, 1.0f);
    EXPECT_TRUE(this->widget.enabled());
}

struct ScaleSampleTest : ::testing::Test {
    eng::World world;
    eng::GameObject& popup = world.create("popup");

    void SetUp() override {
        // Three different values, so a mixed-up axis shows. They are set before the effect exists
        // because this is the full size it has to return to.
        popup.transform().set_local_scale({2, 3, 4});
        popup.set_active(false);
        popup.add_component<ScaleSample>();
    }
    glm::vec3 scale() const { return popup.transform().local_scale(); }
};

TEST_F(ScaleSampleTest, GrowsWidthAndHeightFromZeroOverOneSecond) {
    popup.set_active(true);
    // Checked before any tick: showing the popup must zero the width and height at once, or it
    // would flash at full size. The depth is left alone.
    EXPECT_EQ(scale(), glm::vec3(0, 0, 4));
    run(world, 0.5f); // easeInOutExpo is half way at half time
    EXPECT_NEAR(scale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(scale().y, 1.5f, 1e-4f);
    EXPECT_EQ(scale().z, 4.0f);
    run(world, 0.25f);
    EXPECT_NEAR(scale().x, 2.0f * pkg::ease_in_out_expo(0.75f), 1e-4f);
    run(world, 0.25f);
    EXPECT_EQ(scale(), glm::vec3(2, 3, 4));
}

// Hidden at 0.6 s the popup has only part of its size. The second run must still aim for the
// original scale, not for the one it was interrupted at.
TEST_F(ScaleSampleTest, ShownAgainMidGrowthItStillReturnsToFullSize) {
    popup.set_active(true);
    run(world, 0.6f);
    popup.set_active(false);
    popup.set_active(true);
    EXPECT_EQ(scale(), glm::vec3(0, 0, 4));
    run(world, 1.0f);
    EXPECT_EQ(scale(), glm::vec3(2, 3, 4));
}

TEST(TweenEventLoggerTest, LogsWhenATweenStartsAndWhenItCompletes) {
    eng::World world;
    std::vector<std::string> log;
    world.log().set_sink([&](std::string_view, std::string_view line) { log.emplace_back(line); });
    auto& target = world.create("target");
    auto& logger = target.add_component<TweenEventLogger>();
    const eng::Handle<TweenEventLogger> handle(logger);
    // The tween runs from the given y of 0 to the present scale of 1. The arguments mix int,
    // double and float values and an upper-case key, all of which have to be understood for the
    // times below to hold.
    pkg::Tween::ScaleFrom(target, {{"y", 0},
                                   {"time", 0.5},
                                   {"delay", 0.2f},
                                   {"EASETYPE", "linear"},
                                   {"onstart", [handle] { handle->OnStartEvent(); }},
                                   {"oncomplete", [handle] { handle->OnCompleteEvent(); }}});
    run(world, 0.15f);
    EXPECT_TRUE(log.empty()) << "still in its delay";
    // 0.25 s in total, so 0.05 s past the delay: 0.05 / 0.5 gives the scale of 0.1.
    run(world, 0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"Tween Started!"});
    EXPECT_NEAR(target.transform().local_scale().y, 0.1f, 1e-4f) << "linear, 0.05 s in";
    // Delay and growth end at 0.7 s, and this reaches 0.75.
    run(world, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"Tween Started!", "Tween Completed!"}));
    EXPECT_EQ(target.transform().local_scale(), glm::vec3(1));
}

// Comparing function addresses proves which curve was found, not just that one was. The ends must
// be exactly 0 and 1, so that a finished tween lands on its target without an error.
TEST(TweenEaseTest, NamesAreFoundWithoutCaseAndUnknownOnesAreRefused) {
    EXPECT_EQ(pkg::find_ease("easeInOutExpo"), &pkg::ease_in_out_expo);
    EXPECT_EQ(pkg::find_ease("easeinoutexpo"), &pkg::ease_in_out_expo);
    EXPECT_EQ(pkg::find_ease("bounce"), nullptr);
    EXPECT_EQ(pkg::ease_in_out_expo(0.0f), 0.0f);
    EXPECT_EQ(pkg::ease_in_out_expo(1.0f), 1.0f);
    EXPECT_LT(pkg::ease_in_out_expo(0.1f), 0.01f);
    EXPECT_GT(pkg::ease_in_out_expo(0.9f), 0.99f);
}

} // namespace
