#include "game/progress/RankLadder.h"

#include "game/progress/DefaultGameData.h"

#include <algorithm>

std::int32_t RankLadder::RankFor(std::int32_t xpoints) {
    const auto& table = DefaultGameData::RankXp;
    // The table rises, so the ranks reached are a prefix of it.
    const auto reached = std::upper_bound(table.begin(), table.end(), xpoints);
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(reached - table.begin()));
}

bool RankLadder::RankUpDue(std::int32_t rank, std::int32_t xpoints) {
    return RankFor(xpoints) > rank;
}
