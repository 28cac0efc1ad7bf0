/*
 * Checks that the switcher's IsFrontCamera flag and the active flags of the two cameras change
 * together. The fixture hands the switcher only the back camera; the front one is offered through
 * a FrontCameraSource component, which a test must add before SwitchCamera() can have an effect.
 * The crash test also ticks the world between its checks.
 */
#include "packages/bicycle/CameraSwitcher.h"
#include "engine/core/World.h"
#include "packages/bicycle/FrontCameraSource.h"
#include "packages/bicycle/RiderInput.h"

#include <gtest/gtest.h>

namespace {

class FrontView final : public pkg::FrontCameraSource {
public:
    eng::Handle<eng::GameObject> view;
    eng::GameObject* front_camera_view() const override { return view.get(); }
};

// A back camera on show, a hidden front camera and the switcher; the front camera's source
// only where a test adds it.
class CameraSwitcherTest : public ::testing::Test {
protected:
    eng::World world;
    eng::GameObject& back = world.create("back camera");
    eng::GameObject& front = make_hidden("front camera");
    // Members initialise in declaration order, and make_switcher() uses both world and back, so
    // they must stay above this line.
    pkg::CameraSwitcher& switcher = make_switcher();

    void add_front_source() {
        world.create("camera controller").add_component<FrontView>().view = front;
    }

private:
    eng::GameObject& make_hidden(const char* name) {
        eng::GameObject& camera = world.create(name);
        // Starts hidden, so a later active_self() of true can only come from a switch.
        camera.set_active(false);
        return camera;
    }
    pkg::CameraSwitcher& make_switcher() {
        auto& made = world.create("switcher").add_component<pkg::CameraSwitcher>();
        made.backCamera = back;
        return made;
    }
};

TEST_F(CameraSwitcherTest, TwoSwitchesReturnToTheBackCamera) {
    add_front_source();

    switcher.SwitchCamera();
    EXPECT_TRUE(switcher.IsFrontCamera);
    EXPECT_FALSE(back.active_self());
    EXPECT_TRUE(front.active_self());

    switcher.SwitchCamera();
    EXPECT_FALSE(switcher.IsFrontCamera);
    EXPECT_TRUE(back.active_self());
    EXPECT_FALSE(front.active_self());
}

TEST_F(CameraSwitcherTest, WithoutAFrontSourceNothingChanges) {
    switcher.SwitchCamera();
    EXPECT_FALSE(switcher.IsFrontCamera);
    EXPECT_TRUE(back.active_self());
}

TEST_F(CameraSwitcherTest, ACrashBringsTheBackViewBack) {
    auto& hub = world.create("gameScenario").add_component<pkg::RiderInput>();
    add_front_source();
    switcher.SwitchCamera();
    // A tick with the hub present but no crash must not undo the switch.
    world.tick(0.02f);
    EXPECT_TRUE(switcher.IsFrontCamera); // riding: the front view stays
    hub.isCrashed = true;
    // SwitchCamera() is not called again, so the return to the back view has to come from this
    // tick.
    world.tick(0.02f);
    EXPECT_FALSE(switcher.IsFrontCamera);
    EXPECT_TRUE(back.active_self());
    EXPECT_FALSE(front.active_self());
}

} // namespace
