#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PromoDataCodec.h"
#include "tests/nrbf/SaveFixtures.h"

#include <gtest/gtest.h>

using namespace eng::nrbf;

namespace {

// Record tags in stream order, read back with our own reader's cursor.
struct Layout {
    std::vector<std::pair<RecordType, std::int32_t>> records; // (kind, object id or count)
};

} // namespace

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
