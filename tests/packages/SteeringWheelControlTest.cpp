#include "packages/carcontrol/SteeringWheelControl.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SteeringWheelControlTest : public testing::Test {
protected:
    eng::World world;
    eng::UiInput& ui = world.add_system<eng::UiInput>();
    eng::GameObject& object = world.create("SteeringWheel");
    eng::Button& button = object.add_component<eng::Button>();
    pkg::SteeringWheelControl& wheel = object.add_component<pkg::SteeringWheelControl>();

    void frame() { world.tick(0.05f); }
    // The finger at `degrees` clockwise from the wheel's right, 100 reference pixels out.
    void finger(float degrees) {
        const float r = degrees / 57.29578f;
        ui.drag({100.0f * std::cos(r), -100.0f * std::sin(r)});
        frame();
    }
    // The angle the wheel's object shows, clockwise positive.
    float shown() const {
        const glm::quat q = object.transform().local_rotation();
        return -2.0f * std::atan2(q.z, q.w) * 57.29578f;
    }
};

TEST_F(SteeringWheelControlTest, TurnsWithTheFingerAndShowsIt) {
    ui.press(button);
    finger(0.0f);
    EXPECT_FLOAT_EQ(wheel.value, 0.0f) << "taking hold does not turn it";
    finger(45.0f);
    finger(90.0f);
    EXPECT_NEAR(wheel.angle, 90.0f, 1e-3f);
    EXPECT_NEAR(wheel.value, 90.0f / 200.0f, 1e-5f);
    EXPECT_NEAR(shown(), 90.0f, 1e-2f);
    // Over the left of the wheel (180 degrees) and on: the turn goes on, no jump back.
    finger(150.0f);
    finger(-150.0f); // = 210 clockwise
    EXPECT_NEAR(wheel.value, 1.0f, 1e-5f) << "210 degrees is past the 200 limit";
    finger(-170.0f); // back 20 degrees from 210: from the limit, so 180
    EXPECT_NEAR(wheel.angle, 180.0f, 1e-3f);
    for (float a : {100.0f, 0.0f, -100.0f, -200.0f, 100.0f, 0.0f, -100.0f}) {
        finger(a);
    }
    EXPECT_NEAR(wheel.value, -1.0f, 1e-5f) << "anticlockwise stops at the other limit";
}

TEST_F(SteeringWheelControlTest, NearTheCentreTheWheelHoldsItsAngle) {
    ui.press(button);
    finger(0.0f);
    finger(60.0f);
    ui.drag({3.0f, 2.0f}); // inside the dead radius: no direction
    frame();
    EXPECT_NEAR(wheel.angle, 60.0f, 1e-3f);
    finger(-90.0f); // out again on the other side: a fresh hold, not a jump
    EXPECT_NEAR(wheel.angle, 60.0f, 1e-3f);
    finger(-60.0f);
    EXPECT_NEAR(wheel.angle, 90.0f, 1e-3f);
}

TEST_F(SteeringWheelControlTest, LetGoItReturnsToTheMiddle) {
    ui.press(button);
    finger(0.0f);
    finger(100.0f);
    ui.release();
    frame(); // 400 degrees a second for 0.05 s: 20 back
    EXPECT_NEAR(wheel.angle, 80.0f, 1e-3f);
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    EXPECT_FLOAT_EQ(wheel.value, 0.0f) << "stops in the middle, not beyond";
    // A drag reported with no finger on the wheel turns nothing.
    ui.drag({0.0f, -100.0f});
    frame();
    EXPECT_FLOAT_EQ(wheel.value, 0.0f);
    // Keys turn it towards their share of the full turn, then let it spring back; a finger
    // on the wheel outranks them.
    wheel.turnInput = -0.5f;
    for (int i = 0; i < 5; ++i) {
        frame(); // 500 degrees a second: 25 a frame, up to -100
    }
    EXPECT_NEAR(wheel.angle, -100.0f, 1e-3f);
    wheel.turnInput = 0.0f;
    frame();
    EXPECT_NEAR(wheel.angle, -80.0f, 1e-3f);
    wheel.turnInput = 1.0f;
    ui.press(button);
    finger(0.0f);
    EXPECT_NEAR(wheel.angle, -80.0f, 1e-3f);
    wheel.turnInput = 0.0f;
    // Hidden while turned: it comes back in the middle.
    ui.press(button);
    finger(0.0f);
    finger(90.0f);
    object.set_active(false);
    EXPECT_FLOAT_EQ(wheel.value, 0.0f);
    EXPECT_NEAR(shown(), 0.0f, 1e-3f);
}

} // namespace
