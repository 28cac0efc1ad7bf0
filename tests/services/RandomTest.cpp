/*
 * Pins down the random generator: equal seeds give equal numbers whatever standard library is
 * used, and ranges keep their limits. The seed tests compare whole sequences taken through one
 * shared helper, while the range tests draw 2000 numbers and check the ends. Integer ranges leave
 * out their top; float ranges and value() may reach it.
 */
#include "engine/app/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace {

// Mixes the three kinds of draw, since they all advance one generator and their order is part of
// the sequence. The integers stay below 20, so they are exact as floats.
std::vector<float> draws(eng::Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(random.range(0, 20)));
        out.push_back(random.range(-2.0f, 2.0f));
        out.push_back(random.value());
    }
    return out;
}

TEST(RandomTest, SameSeedRepeatsAndReseedRestarts) {
    eng::Random a(1234);
    eng::Random b(1234);
    std::vector<float> first = draws(a);
    EXPECT_EQ(first, draws(b));
    a.reseed(1234);
    EXPECT_EQ(first, draws(a));
    eng::Random c(4321);
    EXPECT_NE(first, draws(c));
}

TEST(RandomTest, NumbersDependOnlyOnTheSeed) {
    // The first output of the standard 32-bit Mersenne twister for seed 5489 is fixed by
    // the C++ standard; a library's own distributions would not be.
    constexpr double first_output = 3499211612.0;
    eng::Random a(5489);
    // Dividing by 2^32 - 1 gives about 0.8147 here and lets the largest output come out as exactly
    // 1.
    EXPECT_FLOAT_EQ(a.value(), static_cast<float>(first_output / 4294967295.0));
    eng::Random b(5489);
    EXPECT_EQ(b.range(0, 100), 81); // floor(first_output * 100 / 2^32)
}

TEST(RandomTest, DefaultSeedIsFixed) {
    eng::Random a;
    eng::Random b(eng::Random::default_seed);
    EXPECT_EQ(draws(a), draws(b));
}

TEST(RandomTest, IntegerRangeExcludesItsTopAndReachesEveryValue) {
    eng::Random random;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = random.range(0, 20);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 20);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(random.range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(random.range(5, 1), 5);
    // From the lowest int to the highest is 2^32 - 1 steps, more than an int can hold.
    int wide = random.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max()) << "the span does not overflow";
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    eng::Random random;
    for (int i = 0; i < 2000; ++i) {
        float f = random.range(800.0f, 999.0f);
        ASSERT_GE(f, 800.0f);
        ASSERT_LE(f, 999.0f);
        float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

} // namespace
