/*
 * Checks how on-screen driving controls turn held buttons, device tilt and a steering wheel into
 * input values, and which steering controls are shown. The fixture builds a world with the input
 * and UI systems and one component under test, whose controls start unassigned; tests assign some,
 * then tick 0.05 s frames or ask for the display directly. The steering scheme sits in static
 * switches shared by the whole program, so it is saved before a test and put back after it.
 */
#include "packages/carcontrol/TouchDrivingButtons.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "packages/carcontrol/CarSettings.h"
#include "packages/carcontrol/PressSource.h"
#include "packages/carcontrol/SteeringWheelControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what a game's subclass would see when its hook runs.
class RecordingButtons final : public pkg::TouchDrivingButtons {
public:
    std::vector<float> gas_seen;

protected:
    // A hook run before the read would record the previous frame's value, 0 instead of 0.2 in the
    // first frame.
    void onControlsRead() override { gas_seen.push_back(gasInput); }
};

struct Steering {
    bool tilt;
    bool wheel;
};

// Leaves the program-wide steering switches as it found them.
class TouchDrivingButtonsTest : public testing::Test {
protected:
    void SetUp() override {
        // Saving comes before select(), or TearDown would restore the test's own choice.
        CarSettingsSaved = {pkg::CarSettings::useAccelerometerForSteering,
                            pkg::CarSettings::useSteeringWheelForSteering};
        select({false, false});
    }
    void TearDown() override { select(CarSettingsSaved); }
    static void select(Steering s) {
        pkg::CarSettings::useAccelerometerForSteering = s.tilt;
        pkg::CarSettings::useSteeringWheelForSteering = s.wheel;
    }

    // Declared first because the initialisers below use it.
    eng::World world;
    eng::Input& input = world.add_system<eng::Input>();
    eng::UiInput& ui = world.add_system<eng::UiInput>();
    RecordingButtons& buttons = world.create("buttons").add_component<RecordingButtons>();
    Steering CarSettingsSaved{};

    // The object can be held in two ways: through PressSource's held flag or by a UI press on its
    // Button.
    eng::GameObject& control(const char* name) {
        eng::GameObject& object = world.create(name);
        object.add_component<eng::Button>();
        object.add_component<pkg::PressSource>();
        return object;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.tick(0.05f);
        }
    }
};

// 0.05 s frames: up at 4/s is 0.2 a frame, down at 6/s is 0.3 a frame.
TEST_F(TouchDrivingButtonsTest, AHeldButtonRampsUpAndAReleasedOneRampsDown) {
    eng::GameObject& gas = control("gas");
    buttons.gasButton = gas;
    gas.get_component<pkg::PressSource>()->held = true;
    frames(2);
    EXPECT_NEAR(buttons.gasInput, 0.4f, 1e-5f);
    // Five more steps of 0.2 from 0.4 would make 1.4, so the clamp is exercised.
    frames(5);
    EXPECT_FLOAT_EQ(buttons.gasInput, 1.0f); // never past full
    gas.get_component<pkg::PressSource>()->held = false;
    frames(1);
    EXPECT_NEAR(buttons.gasInput, 0.7f, 1e-5f);
    frames(5);
    EXPECT_FLOAT_EQ(buttons.gasInput, 0.0f); // never below off
    // The hook saw each frame's value after it was read.
    ASSERT_EQ(buttons.gas_seen.size(), 13u);
    EXPECT_NEAR(buttons.gas_seen[0], 0.2f, 1e-5f);
}

TEST_F(TouchDrivingButtonsTest, ATouchPressHoldsTheButtonToo) {
    eng::GameObject& brake = control("brake");
    buttons.brakeButton = brake;
    ui.press(*brake.get_component<eng::Button>());
    // Three frames at 0.2 give 0.6 but two only 0.4, so the press has to count from the first
    // frame.
    frames(3);
    EXPECT_GT(buttons.brakeInput, 0.5f);
    ui.release();
    frames(4);
    EXPECT_FLOAT_EQ(buttons.brakeInput, 0.0f);
}

TEST_F(TouchDrivingButtonsTest, UnassignedControlsReadZeroAndTheWheelKeepsItsValue) {
    select({false, true}); // the wheel scheme, so the wheel stays shown
    eng::GameObject& wheel = world.create("wheel");
    auto& control = wheel.add_component<pkg::SteeringWheelControl>();
    control.wheelReleasedSpeed = 0.0f; // held where it is, whatever updates first
    // Angle and value are set to agree, so the reading is the same whether or not the wheel
    // recomputes its value first.
    control.angle = -0.6f * control.maximumSteeringAngle;
    control.value = -0.6f;
    buttons.steeringWheel = wheel;
    frames(1);
    EXPECT_FLOAT_EQ(buttons.steeringWheelInput, -0.6f);
    // The component still refers to the wheel after this, and has to notice that it is gone.
    world.destroy(wheel);
    frames(2);
    EXPECT_FLOAT_EQ(buttons.steeringWheelInput, -0.6f); // kept from the last frame
    for (float v : {buttons.gasInput, buttons.brakeInput, buttons.leftInput, buttons.rightInput,
                    buttons.handbrakeInput, buttons.boostInput, buttons.gearInput}) {
        EXPECT_FLOAT_EQ(v, 0.0f);
    }
}

TEST_F(TouchDrivingButtonsTest, TiltSteersOnlyWhenSelected) {
    input.set_tilt({0.4f, 0.0f, -0.9f});
    frames(1);
    EXPECT_FLOAT_EQ(buttons.tiltInput, 0.0f);
    select({true, false});
    // The same tilt reading is now used, in full within one frame: it is scaled, not ramped.
    frames(1);
    EXPECT_FLOAT_EQ(buttons.tiltInput, 0.4f * buttons.tiltSensitivity);
}

struct ShownCase {
    Steering steering;
    bool buttons_shown;
    bool wheel_shown;
    // Becomes the test's name suffix, so it must be unique and a valid identifier part.
    const char* name;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base.
class SteeringControlsTest : public TouchDrivingButtonsTest,
                             public testing::WithParamInterface<ShownCase> {};

TEST_P(SteeringControlsTest, OnlyTheSelectedSteeringControlsShow) {
    const ShownCase c = GetParam();
    select(c.steering);
    eng::GameObject& left = control("left");
    eng::GameObject& right = control("right");
    eng::GameObject& wheel = world.create("wheel");
    buttons.leftButton = left;
    buttons.rightButton = right;
    buttons.steeringWheel = wheel;
    // Called directly, so no frame is needed, but the scheme and all three controls must be set
    // beforehand.
    buttons.ShowSteeringControls();
    EXPECT_EQ(left.active_self(), c.buttons_shown);
    EXPECT_EQ(right.active_self(), c.buttons_shown);
    EXPECT_EQ(wheel.active_self(), c.wheel_shown);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, SteeringControlsTest,
    testing::Values(ShownCase{{false, false}, true, false, "Buttons"},      // buttons
                    ShownCase{{true, false}, false, false, "Tilt"},         // tilt
                    ShownCase{{false, true}, false, true, "Wheel"},         // wheel
                    ShownCase{{true, true}, false, false, "TiltAndWheel"}), // tilt wins
    [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
