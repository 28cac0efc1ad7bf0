#include "LevelOneCourse.h"

#include <gtest/gtest.h>

// Level 1 is the race's shipped level file; the course here builds its layout from it.
namespace {

TEST(LevelOneRideTest, RidesThroughTheLevelOnHubInputsAlone) {
    ride::Ride r;
    ride::LevelOne level(r.world);
    ride::Autopilot pilot;
    int crashes = 0;
    r.bike->onCrash.add_listener([&] { ++crashes; });
    bool flew = false;
    for (int i = 0; i < 3000 && level.gates.back()->passes == 0; ++i) {
        pilot.drive(r, level.route);
        r.step();
        flew = flew || (!r.bike->frontGrounded() && !r.bike->rearGrounded());
    }
    for (std::size_t g = 0; g < level.gates.size(); ++g) {
        EXPECT_EQ(level.gates[g]->passes, 1) << "checkpoint " << g;
        if (g > 0) {
            EXPECT_GT(level.gates[g]->first_pass, level.gates[g - 1]->first_pass);
        }
    }
    EXPECT_TRUE(flew); // off the ramp
    EXPECT_EQ(crashes, 0);
    EXPECT_LT(level.gates.back()->first_pass, 30.0); // well inside the three-star time
    EXPECT_GT(r.position().y, 0.3f);                 // still on the roof
}

} // namespace
