#pragma once
#include <cstdint>

// The rank a player's experience points have earned. Ranks start at 1; each later rank
// is reached at the experience threshold the default data sets for it, and the last
// rank of the table is the highest there is. The record's own rank rises only when the
// player collects the rank-up popup, so the two may differ for a while.
class RankLadder {
public:
    // The highest rank whose threshold `xpoints` has reached (1 for none or a negative count).
    static std::int32_t RankFor(std::int32_t xpoints);
    // Whether the experience has earned a rank above `rank`.
    static bool RankUpDue(std::int32_t rank, std::int32_t xpoints);
};
