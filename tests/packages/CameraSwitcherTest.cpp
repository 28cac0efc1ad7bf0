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

TEST(CameraSwitcherTest, TwoSwitchesReturnToTheBackCamera) {
    eng::World world;
    auto& back = world.create("back camera");
    auto& front = world.create("front camera");
    front.set_active(false);
    world.create("camera controller").add_component<FrontView>().view = front;
    auto& switcher = world.create("switcher").add_component<pkg::CameraSwitcher>();
    switcher.backCamera = back;

    switcher.SwitchCamera();
    EXPECT_TRUE(switcher.IsFrontCamera);
    EXPECT_FALSE(back.active_self());
    EXPECT_TRUE(front.active_self());

    switcher.SwitchCamera();
    EXPECT_FALSE(switcher.IsFrontCamera);
    EXPECT_TRUE(back.active_self());
    EXPECT_FALSE(front.active_self());
}

TEST(CameraSwitcherTest, WithoutAFrontSourceNothingChanges) {
    eng::World world;
    auto& back = world.create("back camera");
    auto& switcher = world.create("switcher").add_component<pkg::CameraSwitcher>();
    switcher.backCamera = back;
    switcher.SwitchCamera();
    EXPECT_FALSE(switcher.IsFrontCamera);
    EXPECT_TRUE(back.active_self());
}

} // namespace

namespace {

TEST(CameraSwitcherTest, ACrashBringsTheBackViewBack) {
    eng::World world;
    auto& hub = world.create("gameScenario").add_component<pkg::RiderInput>();
    auto& back = world.create("back camera");
    auto& front = world.create("front camera");
    front.set_active(false);
    world.create("camera controller").add_component<FrontView>().view = front;
    auto& switcher = world.create("switcher").add_component<pkg::CameraSwitcher>();
    switcher.backCamera = back;
    switcher.SwitchCamera();
    world.tick(0.02f);
    EXPECT_TRUE(switcher.IsFrontCamera); // riding: the front view stays
    hub.isCrashed = true;
    world.tick(0.02f);
    EXPECT_FALSE(switcher.IsFrontCamera);
    EXPECT_TRUE(back.active_self());
    EXPECT_FALSE(front.active_self());
}

} // namespace
