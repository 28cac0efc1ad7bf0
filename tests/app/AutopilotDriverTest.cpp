#include "app/AutopilotDriver.h"

#include <gtest/gtest.h>

namespace {

using Controls = AutopilotDriver::Controls;

// The bicycle at the origin facing +z (x to the right), at `kmh` with `steer` applied.
AutopilotDriver::Bicycle At(float kmh, float steer = 0.0f) {
    AutopilotDriver::Bicycle b;
    b.speed_kmh = kmh;
    b.steer = steer;
    return b;
}

TEST(AutopilotDriver, SteersAtTheTargetThroughTheRampedControls) {
    const AutopilotDriver driver;
    struct Case {
        const char* what;
        AutopilotDriver::Bicycle bicycle;
        glm::vec3 target;
        bool left, right;
    };
    const Case cases[] = {
        {"straight ahead", At(20), {0, 0, 30}, false, false},
        {"to the right", At(20), {10, 0, 10}, false, true},
        {"to the left", At(20), {-10, 0, 10}, true, false},
        {"right, already turning that far", At(20, 1.0f), {10, 0, 10}, false, false},
        {"ahead, still turning right", At(20, 0.6f), {0, 0, 30}, true, false},
        {"behind, on the right: a full turn", At(20), {1, 0, -10}, false, true},
        {"above the road counts as ahead", At(20), {0, 5, 30}, false, false},
    };
    for (const Case& c : cases) {
        const Controls got = driver.Drive(c.bicycle, c.target);
        EXPECT_EQ(got.left, c.left) << c.what;
        EXPECT_EQ(got.right, c.right) << c.what;
    }
}

TEST(AutopilotDriver, HoldsItsSpeedAndSlowsBeforeASharpTurn) {
    const AutopilotDriver driver;
    const glm::vec3 ahead{0, 0, 8};
    EXPECT_TRUE(driver.Drive(At(10), ahead).gas);
    EXPECT_FALSE(driver.Drive(At(27), ahead).gas);
    EXPECT_FALSE(driver.Drive(At(27), ahead).brake);
    EXPECT_TRUE(driver.Drive(At(31), ahead).brake);
    // Near a point where the way turns right: down to the turning speed.
    const glm::vec3 corner{20, 0, 8};
    EXPECT_TRUE(driver.Drive(At(20), ahead, corner).brake);
    EXPECT_FALSE(driver.Drive(At(20), ahead, corner).gas);
    // The same corner far away, or a gentle bend near: cruise on.
    EXPECT_TRUE(driver.Drive(At(20), {0, 0, 40}, glm::vec3{20, 0, 48}).gas);
    EXPECT_TRUE(driver.Drive(At(20), ahead, glm::vec3{3, 0, 30}).gas);
}

} // namespace
