/*
 * Checks the line of text made from each bicycle trick: distances round to whole metres, so 12.4
 * reads 12 and 3.5 reads 4, and no trick gives empty text.
 */
#include "game/race/StuntReadout.h"

#include <gtest/gtest.h>

namespace {

using Trick = pkg::BicycleStunts::Trick;

TEST(StuntReadoutTest, EachTrickHasItsLine) {
    const struct {
        Trick trick;
        const char* line;
    } cases[] = {
        {{Trick::Kind::BunnyHop, 0.0f}, "Bunny hop!"},
        {{Trick::Kind::Manual, 12.4f}, "Manual 12 m"},
        {{Trick::Kind::Manual, 3.5f}, "Manual 4 m"},
        {{Trick::Kind::None, 0.0f}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StuntReadout::Format(c.trick), c.line);
    }
}

} // namespace
