#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/scenery/CurtainFade.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 0.025f;

struct Curtain : ::testing::Test {
    eng::World world;
    eng::GameObject& object = world.create("curtain");
    eng::Image& image = object.add_component<eng::Image>();
    CurtainFade& fade = object.add_component<CurtainFade>();

    void SetUp() override { fade.curtain = image; }
    void run(float seconds) {
        for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) {
            world.tick(kFrame);
        }
    }
};

// A flash rises, holds and falls on unscaled time (a slowed race does not stretch it), and
// then switches itself off.
TEST_F(Curtain, AFlashRisesHoldsFallsAndGoes) {
    object.set_active(false);
    world.time().set_time_scale(0.001f); // the pause menu's slow motion
    object.set_active(true);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    struct Row {
        float at; // seconds since shown
        float opacity;
    };
    // The middle of the rise, the hold, the middle of the fall, and the end.
    const Row rows[] = {{0.075f, 0.5f}, {0.2f, 1.0f}, {0.425f, 0.5f}};
    float now = 0.0f;
    for (const Row& row : rows) {
        run(row.at - now);
        now = row.at;
        EXPECT_NEAR(image.color.a, row.opacity, 0.01f) << "at " << row.at << " s";
        EXPECT_TRUE(object.active_self());
    }
    run(0.65f - now); // a frame past the end, whatever the sum of the frames rounds to
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    EXPECT_FALSE(object.active_self()) << "the curtain is gone once played";

    object.set_active(true); // shown again: it plays from the start
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    run(0.2f);
    EXPECT_NEAR(image.color.a, 1.0f, 0.01f);
}

// A scene's opening curtain has no rise: it covers the first frame drawn, then fades.
TEST_F(Curtain, AnOpeningCurtainCoversAtOnceThenFades) {
    object.set_active(false);
    fade.fadeIn = 0.0f;
    fade.hold = 0.05f;
    object.set_active(true);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    run(0.05f + 0.35f * 0.5f);
    EXPECT_NEAR(image.color.a, 0.5f, 0.01f);
    run(0.2f);
    EXPECT_FALSE(object.active_self());
}

} // namespace
