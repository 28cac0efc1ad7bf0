#include "game/progress/DefaultGameData.h"
#include "game/progress/RankLadder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The garage's full bars and the gain of five upgrades of 10 % each.
constexpr float FullSpeed = 220.0f, FullAcceleration = 50.0f, FullControl = 100.0f,
                FullN2O = 100.0f;
const float FiveUpgrades = std::pow(1.1f, 5.0f);

// The rest of the game indexes these by number - 1 and expects five bikes and three
// environments, the first of each open.
TEST(DefaultGameDataTest, NumbersMatchPositionsAndOnlyTheFirstOfEachIsOpen) {
    ASSERT_EQ(DefaultGameData::Cars.size(), 5u);
    ASSERT_EQ(DefaultGameData::Environments.size(), 3u);
    for (std::size_t i = 0; i < DefaultGameData::Cars.size(); ++i) {
        EXPECT_EQ(DefaultGameData::Cars[i].ID, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(DefaultGameData::Cars[i].isLocked, i != 0);
    }
    for (std::size_t i = 0; i < DefaultGameData::Environments.size(); ++i) {
        EXPECT_EQ(DefaultGameData::Environments[i].ID, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(DefaultGameData::Environments[i].isLocked, i != 0);
    }
    for (std::size_t i = 0; i < DefaultGameData::Promotions.size(); ++i) {
        EXPECT_EQ(DefaultGameData::Promotions[i].Id, static_cast<std::int32_t>(i + 1));
    }
}

TEST(DefaultGameDataTest, BikesGetDearerAndBetterAndStayWithinTheBarsFullyUpgraded) {
    for (std::size_t i = 0; i < DefaultGameData::Cars.size(); ++i) {
        const auto& car = DefaultGameData::Cars[i];
        SCOPED_TRACE(car.ID);
        EXPECT_LE(car.Speed * FiveUpgrades, FullSpeed);
        EXPECT_LE(car.Acceleration * FiveUpgrades, FullAcceleration);
        EXPECT_LE(car.Control * FiveUpgrades, FullControl);
        EXPECT_LE(car.N2O * FiveUpgrades, FullN2O);
        if (i > 0) {
            const auto& previous = DefaultGameData::Cars[i - 1];
            EXPECT_GT(car.UnlockPrice, previous.UnlockPrice);
            EXPECT_GT(car.UpgradePrice, previous.UpgradePrice);
            EXPECT_GT(car.Speed, previous.Speed);
        }
    }
}

// Starting gold plus the least that three wins of levels 1-3 pay buys the second bike;
// the starting cash buys the first upgrade.
TEST(DefaultGameDataTest, SecondBikeAfterThreeWinsAndOneUpgradeAtOnce) {
    constexpr std::int32_t LeastGoldForAnEarlyWin = 800;
    EXPECT_GE(DefaultGameData::PlayerGold + 3 * LeastGoldForAnEarlyWin,
              DefaultGameData::Cars[1].UnlockPrice);
    EXPECT_LT(DefaultGameData::PlayerGold, DefaultGameData::Cars[1].UnlockPrice);
    EXPECT_GE(DefaultGameData::PlayerCash, DefaultGameData::Cars[0].UpgradePrice);
}

} // namespace

namespace {

// Each row sits on or beside a threshold: the rank is reached exactly at its points, not
// one point before, and the table's last rank is the ceiling.
TEST(RankLadderTest, ARankIsReachedAtItsThresholdAndTheLastRankIsTheCeiling) {
    struct Row {
        std::int32_t xpoints;
        std::int32_t rank;
    };
    for (const Row& row : {Row{-50, 1}, Row{0, 1}, Row{499, 1}, Row{500, 2}, Row{1199, 2},
                           Row{1200, 3}, Row{43699, 19}, Row{43700, 20}, Row{2000000000, 20}}) {
        EXPECT_EQ(RankLadder::RankFor(row.xpoints), row.rank) << row.xpoints;
    }
    EXPECT_TRUE(RankLadder::RankUpDue(1, 500));
    EXPECT_FALSE(RankLadder::RankUpDue(2, 500));
    EXPECT_FALSE(RankLadder::RankUpDue(20, 2000000000));
}

// A race pays 200-299 points: no race may skip a rank, and the first comes within three.
TEST(RankLadderTest, NoRaceSkipsARankAndTheFirstComesEarly) {
    const auto& table = DefaultGameData::RankXp;
    EXPECT_EQ(table[0], 0);
    EXPECT_LE(table[1], 3 * 200);
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_GE(table[i] - table[i - 1], 300) << i;
    }
}

} // namespace
