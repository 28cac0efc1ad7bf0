/*
 * Checks how the screen passes from one camera to another: by a cut, or by a blend that moves
 * position and field of view over a set time. Tests switch the shot camera on and off, step the
 * world and read the blended view. With the chase camera at x = 0 and the shot at x = 10, x alone
 * tells how far a blend has come.
 */
#include "engine/render/ViewBlend.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

// The chase camera at the origin and a shot camera 10 m to the side that takes the screen
// over it; frames of 0.1 s.
struct Shots {
    // Members are built in this order and the references below all point into the world, so it has
    // to come first.
    eng::World world;
    eng::ViewBlend& blend = world.add_system<eng::ViewBlend>();
    eng::GameObject& chase_object = world.create("chase");
    eng::Camera& chase = chase_object.add_component<eng::Camera>();
    eng::GameObject& shot_object = world.create("shot");
    eng::Camera& shot = shot_object.add_component<eng::Camera>();

    Shots() {
        shot_object.transform().set_position({10.0f, 0.0f, 0.0f});
        // The greater depth lets the shot win the screen whenever it is enabled, with the chase
        // camera left on beneath it.
        shot.depth = 2.0f;
        shot.field_of_view = 40.0f;
        shot.set_enabled(false);
    }
    float x() const { return blend.view(world).position.x; }
    void frames(int n, float seconds = 0.1f) {
        for (int i = 0; i < n; ++i) {
            world.tick(seconds);
        }
    }
};

TEST(ViewBlendTest, AShotThatAsksForABlendTravelsInAndBackOut) {
    Shots s;
    s.shot.blend_seconds = 0.5f;
    s.frames(2);
    EXPECT_EQ(s.blend.view(s.world).camera, &s.chase);
    s.shot.set_enabled(true);
    s.frames(1);
    EXPECT_EQ(s.blend.view(s.world).camera, &s.shot) << "the shot's clipping from the start";
    EXPECT_LT(s.x(), 1.0f) << "it starts where the screen was";
    // 0.3 s into a 0.5 s blend, so the view must be well between the two ends; the bounds leave
    // the easing open.
    s.frames(2);
    EXPECT_GT(s.x(), 3.0f);
    EXPECT_LT(s.x(), 7.0f);
    const float fov = s.blend.view(s.world).field_of_view;
    EXPECT_GT(fov, 40.0f);
    EXPECT_LT(fov, 60.0f) << "zooming on the way";
    s.frames(3);
    EXPECT_FLOAT_EQ(s.x(), 10.0f);
    EXPECT_FALSE(s.blend.blending());
    // Giving the screen back blends too: the chase camera's own wish is a cut, the shot's wins.
    s.shot.set_enabled(false);
    s.frames(1);
    EXPECT_GT(s.x(), 9.0f);
    s.frames(6);
    EXPECT_FLOAT_EQ(s.x(), 0.0f);
}

TEST(ViewBlendTest, CutsWhenNeitherAsksAndCountsRealTimeUnderASlowedGame) {
    Shots s;
    s.frames(1);
    s.shot.set_enabled(true);
    s.frames(1);
    EXPECT_FLOAT_EQ(s.x(), 10.0f) << "no blend asked: a cut";
    s.shot.set_enabled(false);
    s.frames(1);
    s.shot.blend_seconds = 0.5f;
    s.world.time().set_time_scale(0.001f); // the pause's slow motion
    s.shot.set_enabled(true);
    // 0.7 s of real time covers the 0.5 s blend. In scaled time only 0.0007 s would have passed
    // and the view would hardly have moved.
    s.frames(7);
    EXPECT_FLOAT_EQ(s.x(), 10.0f) << "the blend ran on real time";
}

TEST(ViewBlendTest, AChangeInTheMiddleStartsFromWhereTheScreenIs) {
    Shots s;
    s.shot.blend_seconds = 1.0f;
    s.frames(1);
    s.shot.set_enabled(true);
    s.frames(6);
    const float reached = s.x();
    ASSERT_GT(reached, 2.0f);
    ASSERT_LT(reached, 9.0f);
    s.shot.set_enabled(false); // the ramp view ends early: back from mid-way, no jump
    s.frames(1);
    // One frame after turning back the view must still be near where it was. A blend restarted
    // from the shot would jump towards 10, and a cut would land on 0.
    EXPECT_NEAR(s.x(), reached, 1.0f);
    s.frames(12);
    EXPECT_FLOAT_EQ(s.x(), 0.0f);
}

TEST(ViewBlendTest, NothingOnScreenWithoutACameraAndNoBlendIntoTheFirst) {
    Shots s;
    s.chase.set_enabled(false);
    s.frames(1);
    EXPECT_EQ(s.blend.view(s.world).camera, nullptr);
    s.shot.blend_seconds = 0.5f;
    s.shot.set_enabled(true);
    // 0.1 s is far too short for a 0.5 s blend, so standing at 10 already means that none was
    // started.
    s.frames(1);
    EXPECT_FLOAT_EQ(s.x(), 10.0f) << "the first view of a scene is shown as it is";
}

} // namespace
