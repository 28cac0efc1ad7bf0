#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PromoDataCodec.h"
#include "tests/nrbf/SaveFixtures.h"

#include <gtest/gtest.h>

using namespace eng::nrbf;

TEST(PlayerDataCodec, FreshRecordRoundTripsWithCapacitiesAndVersions) {
    const auto record = fixtures::fresh_record();
    const auto bytes = PlayerDataCodec::Encode(record);
    const auto back = PlayerDataCodec::Decode(bytes);
    EXPECT_EQ(back, record);
    EXPECT_EQ(back.CarsList->Capacity(), 8);
    EXPECT_EQ(back.StarsList->Capacity(), 16);
    EXPECT_EQ(back.envioronmentList->Capacity(), 4);
    EXPECT_EQ(back.StarsList->Version(), 15);
}

TEST(PromoDataCodec, RoundTripsLinksAndAbsentLinks) {
    const auto data = fixtures::promo_list();
    EXPECT_EQ(PromoDataCodec::Decode(PromoDataCodec::Encode(data)), data);
}
