/*
 * Checks two save codecs in three ways: by encoding records and decoding them back, by decoding
 * streams assembled by hand, and by patching a few bytes of an encoder's output. The patching
 * tests locate a field with find and step a fixed distance from the match, so they rest on the
 * encoder's member order and object ids; a change to that layout means working the offsets out
 * again. Reader::read is called beside the codecs to separate what the stream holds from what a
 * codec accepts.
 */
#include "game/progress/PlayerDataCodec.h"
#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "game/progress/PromoDataCodec.h"
#include "tests/nrbf/ByteBuilder.h"
#include "tests/nrbf/SaveFixtures.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace eng::nrbf;

TEST(PlayerDataCodec, FreshRecordRoundTripsWithCapacitiesAndVersions) {
    const auto record = fixtures::fresh_record();
    const auto bytes = PlayerDataCodec::Encode(record);
    const auto back = PlayerDataCodec::Decode(bytes);
    EXPECT_EQ(back, record);
    // The expected numbers come from how the fixture fills its lists: 5 cars end in a capacity of
    // 8, 15 stars in 16 and 3 environments in 4, and 15 calls to Add leave the star list at
    // version 15.
    EXPECT_EQ(back.CarsList->Capacity(), 8);
    EXPECT_EQ(back.StarsList->Capacity(), 16);
    EXPECT_EQ(back.envioronmentList->Capacity(), 4);
    EXPECT_EQ(back.StarsList->Version(), 15);
}

TEST(PromoDataCodec, RoundTripsLinksAndAbsentLinks) {
    const auto data = fixtures::promo_list();
    EXPECT_EQ(PromoDataCodec::Decode(PromoDataCodec::Encode(data)), data);
}

namespace {

// A save stream whose root record carries only the members the row writes (typed
// Primitive Int32 unless noted), with no lists.
std::vector<std::uint8_t> record_with(std::string_view root_class,
                                      std::initializer_list<std::string_view> int_members) {
    ByteBuilder b;
    b.header(1).library(2);
    // Record type 5 is ClassWithMembersAndTypes. Its layout is fixed: all names, then a type byte
    // for each member (0 is Primitive), then a primitive type for each (8 is Int32), then the
    // library id, then the values. Hence the separate loops over the same members.
    b.u8(5).i32(1).str(root_class).i32(static_cast<std::int32_t>(int_members.size()));
    for (auto name : int_members) {
        b.str(name);
    }
    for (std::size_t i = 0; i < int_members.size(); ++i) {
        b.u8(0);
    }
    for (std::size_t i = 0; i < int_members.size(); ++i) {
        b.u8(8);
    }
    b.i32(2);
    for (std::size_t i = 0; i < int_members.size(); ++i) {
        // Values count up from 7 by position, so a test can tell which slot a member was read
        // from: the second name listed holds 8.
        b.i32(static_cast<std::int64_t>(7 + i));
    }
    b.end();
    return b.bytes;
}

// Gives the offset of the first match, or bytes.size() when there is none, so a result must be
// checked before it is used as an index.
std::size_t find(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    return static_cast<std::size_t>(at - bytes.begin());
}

} // namespace

TEST(PlayerDataCodec, MissingMembersReadAsZeroAndUnknownOnesAreSkipped) {
    const auto r = PlayerDataCodec::Decode(
        record_with("PlayerDataSerializeable", {"NotInTheRecord", "PlayerCash"}));
    // The unknown member comes first and holds 7. Reading 8 here shows that its value was consumed
    // and not taken for PlayerCash.
    EXPECT_EQ(r.PlayerCash, 8);
    EXPECT_EQ(r.PlayerGold, 0); // not the constructor's 10000
    EXPECT_FALSE(r.isSoundOn);
    EXPECT_EQ(r.BestTime, 0.0f);
    EXPECT_FALSE(r.CarsList || r.StarsList || r.envioronmentList);
}

TEST(PlayerDataCodec, AnotherRootClassIsRejected) {
    EXPECT_THROW(PlayerDataCodec::Decode(record_with("PlayerCar", {"ID"})), DecodeError);
    EXPECT_THROW(PromoDataCodec::Decode(record_with("PlayerDataSerializeable", {"Rank"})),
                 DecodeError);
    // This input is a complete file from the other codec, so the rejection does not depend on a
    // damaged stream.
    EXPECT_THROW(PlayerDataCodec::Decode(PromoDataCodec::Encode(fixtures::promo_list())),
                 DecodeError);
}

TEST(PlayerDataCodec, AStreamWithoutStarsListReadsWithNoStarList) {
    auto record = fixtures::fresh_record();
    record.StarsList.reset();
    const auto back = PlayerDataCodec::Decode(PlayerDataCodec::Encode(record));
    EXPECT_EQ(back, record);
    EXPECT_FALSE(back.StarsList);
    // The environment list must still land in its own member although the star list is gone.
    EXPECT_EQ(back.envioronmentList->Count(), 3u);
}

TEST(PlayerDataCodec, AnyNonZeroBooleanByteIsTrue) {
    auto record = fixtures::fresh_record();
    record.isSoundOn = false;
    record.isNotFirstTime = true;
    auto bytes = PlayerDataCodec::Encode(record);
    // The record's values end with isRateUSDone, isNotFirstTime, LastUnlockedLevel, BestTime.
    const std::size_t lists = find(bytes, "System.Collections.Generic.List`1[[PlayerCar");
    // The pattern is a record type byte, 4, followed by object id 3 in little-endian order. The
    // explicit length of 5 is needed because the literal contains zero bytes, at which a plain
    // string_view would stop.
    const std::size_t first_list_record = find(bytes, std::string_view("\x04\x03\x00\x00\x00", 5));
    ASSERT_LT(lists, first_list_record);
    // Stepping back 9 bytes passes BestTime (4), LastUnlockedLevel (4) and the boolean itself (1),
    // which leaves the index on the boolean.
    const std::size_t not_first_time = first_list_record - 9;
    ASSERT_EQ(bytes[not_first_time], 1);
    bytes[not_first_time] = 2;
    EXPECT_TRUE(PlayerDataCodec::Decode(bytes).isNotFirstTime);
}

TEST(PlayerDataCodec, ListSizesOutsideTheArrayAreRejected) {
    // The fixture's 5 cars sit in an array of 8, so 9 is the first size past its end and -1 the
    // first below zero.
    for (const std::int32_t size : {-1, 9}) {
        auto bytes = PlayerDataCodec::Encode(fixtures::fresh_record());
        // The vehicle list's `_size` follows its `_items` reference to array 6.
        const std::size_t items = find(bytes, std::string_view("\x09\x06\x00\x00\x00", 5));
        ASSERT_LT(items, bytes.size());
        // The reference takes 5 bytes, a type byte and a 4-byte id, so _size starts at items + 5.
        // It is stored lowest byte first: 9 becomes 09 00 00 00 and -1 becomes four FF bytes.
        for (int i = 0; i < 4; ++i) {
            bytes[items + 5 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(size) >> (8 * i));
        }
        EXPECT_THROW(PlayerDataCodec::Decode(bytes), DecodeError) << size;
    }
}

TEST(PlayerDataCodec, ANullEntryWithinTheListSizeIsRejected) {
    auto record = fixtures::fresh_record();
    auto bytes = PlayerDataCodec::Encode(record);
    // Raise the environment list's size from 3 to 4: its fourth slot is the trailing null.
    const std::size_t items = find(bytes, std::string_view("\x09\x08\x00\x00\x00", 5));
    ASSERT_LT(items, bytes.size());
    // Only the low byte differs between 3 and 4. The new size still fits the array of 4 slots, so
    // a range check alone would let it through; the null in the last slot is what has to be
    // noticed.
    bytes[items + 5] = 4;
    EXPECT_THROW(PlayerDataCodec::Decode(bytes), DecodeError);
}

TEST(PlayerDataCodec, EmptyAndAbsentListsRoundTrip) {
    PlayerDataSerializeable record;
    record.CarsList = RecordList<PlayerCar>{};
    record.envioronmentList = RecordList<PlayerEnvironment>{};
    const auto back = PlayerDataCodec::Decode(PlayerDataCodec::Encode(record));
    EXPECT_EQ(back, record);
    // Reading the capacity through CarsList relies on an empty list coming back as present, not as
    // absent.
    EXPECT_EQ(back.CarsList->Capacity(), 0);
}

TEST(PlayerDataCodec, StoredCapacityAndVersionAreWrittenBack) {
    auto record = fixtures::fresh_record();
    // 300 slots less 2 cars leave 298 nulls, more than the one-byte count of ObjectNullMultiple256
    // can hold, so the longer record is exercised. Version 41 is not what two additions would
    // give, so it has to come from the stream.
    record.CarsList = RecordList<PlayerCar>::FromStored({PlayerCar{}, PlayerCar{}}, 300, 41);
    const auto back = PlayerDataCodec::Decode(PlayerDataCodec::Encode(record));
    EXPECT_EQ(back.CarsList->Capacity(), 300); // a run of 298 nulls: ObjectNullMultiple
    EXPECT_EQ(back.CarsList->Version(), 41);
    EXPECT_EQ(back, record);
}

TEST(PromoDataCodec, LinksTakeTheNextIdInsideTheirPromotion) {
    const auto bytes = PromoDataCodec::Encode(fixtures::promo_list());
    const auto graph = Reader::read(bytes);
    // Root 1, library 2, list 3, array 4, promotions 5..7, then the links 8 and 9.
    for (const std::int32_t id : {1, 3, 4, 5, 6, 7, 8, 9}) {
        EXPECT_TRUE(graph.find(id)) << id;
    }
    EXPECT_EQ(graph.text(*graph.find(8)), "https://example.invalid/game-one");
    EXPECT_EQ(graph.kind(*graph.find(9)), ObjectKind::String);
    EXPECT_FALSE(graph.find(10));
}

TEST(PromoDataCodec, AbsentListRoundTrips) {
    EXPECT_EQ(PromoDataCodec::Decode(PromoDataCodec::Encode(PromoDataSrialized{})),
              PromoDataSrialized{});
}

TEST(PromoDataCodec, ALinkMayReferToAStringWrittenEarlier) {
    ByteBuilder b;
    b.header(1).library(2);
    // Record types 3 and 2 name their members but give no types, so each value has to be a record
    // of its own. The list, its array and the promotions are nested in place where their values
    // belong.
    b.u8(3).i32(1).str("PromoDataSrialized").i32(1).str("PromoListList").i32(2);
    b.u8(2).i32(3).str("System.Collections.Generic.List`1[[PromoDataSerializeableScript, X]]");
    b.i32(3).str("_items").str("_size").str("_version");
    b.u8(16).i32(4).i32(2); // an object array rather than the typed one: also accepted
    b.u8(3).i32(5).str("PromoDataSerializeableScript").i32(2).str("Id").str("gameLink").i32(2);
    // The pair {8, 8} opens a primitive record holding an Int32, here Id 1. The link that follows
    // defines string object 6 on the spot.
    b.raw({8, 8}).i32(1).string_object(6, "shared");
    // Record type 1, ClassWithId, declares object 7 with the member names of object 5. Its Id is
    // 2, and its link is only a reference back to string 6.
    b.u8(1).i32(7).i32(5).raw({8, 8}).i32(2).reference(6);
    b.raw({8, 8}).i32(2).raw({8, 8}).i32(9); // _size 2, _version 9
    b.end();
    const auto data = PromoDataCodec::Decode(b.bytes);
    ASSERT_TRUE(data.PromoListList);
    ASSERT_EQ(data.PromoListList->Count(), 2u);
    EXPECT_EQ((*data.PromoListList)[1].gameLink, "shared");
    EXPECT_EQ((*data.PromoListList)[1].Id, 2);
    EXPECT_EQ(data.PromoListList->Capacity(), 2);
    EXPECT_EQ(data.PromoListList->Version(), 9);
}

TEST(PlayerDataCodec, MembersAreMatchedByNameWhateverTheirOrder) {
    auto record = fixtures::fresh_record();
    record.PlayerGold = 1234;
    record.PlayerCash = 56;
    // Our own layout but for two names of the same length trading places: the values
    // written for one now belong to the other.
    auto bytes = PlayerDataCodec::Encode(record);
    const std::size_t gold = find(bytes, "PlayerGold");
    const std::size_t cash = find(bytes, "PlayerCash");
    ASSERT_LT(gold, bytes.size());
    ASSERT_LT(cash, bytes.size());
    // Both names are 10 bytes long, so the length prefixes and everything after them stay valid.
    // The value 1234, written for gold, now stands under PlayerCash, and 56 under PlayerGold.
    std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(gold),
                     bytes.begin() + static_cast<std::ptrdiff_t>(gold + 10),
                     bytes.begin() + static_cast<std::ptrdiff_t>(cash));
    const auto back = PlayerDataCodec::Decode(bytes);
    EXPECT_EQ(back.PlayerGold, record.PlayerCash);
    EXPECT_EQ(back.PlayerCash, record.PlayerGold);
    EXPECT_EQ(back.Rank, record.Rank);

    // The same rule on a hand-built stream with three members in a chosen order: 7, 8 and 9 follow
    // the names as listed.
    const auto r = PlayerDataCodec::Decode(
        record_with("PlayerDataSerializeable", {"Rank", "PlayerGold", "PlayerCash"}));
    EXPECT_EQ(r.Rank, 7);
    EXPECT_EQ(r.PlayerGold, 8);
    EXPECT_EQ(r.PlayerCash, 9);
}

TEST(PlayerDataCodec, ACarMemberOfAnotherTypeIsRejected) {
    auto bytes = PlayerDataCodec::Encode(fixtures::fresh_record());
    // The car's class record: its name, member count and names, one type byte each, then
    // the primitive type of each member. Its first member, an Int32, becomes a Single of
    // the same size, so the stream still decodes and the car's reader must say no.
    const std::string_view name = "\x09PlayerCar";
    std::size_t at = 0;
    // Each pass searches from one byte after the previous match. The byte at - 5 is the record
    // type, because a 4-byte object id stands between it and the name; the size test must come
    // first so that a failed search is not used as an index.
    do { // the array of cars names the class too; the record starts 5 bytes before
        const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at + 1);
        at = static_cast<std::size_t>(std::search(from, bytes.end(), name.begin(), name.end()) -
                                      bytes.begin());
    } while (at < bytes.size() &&
             bytes[at - 5] != static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
    ASSERT_LT(at, bytes.size());
    ByteCursor in(bytes);
    in.seek(at + name.size());
    const std::int32_t count = in.i32();
    for (std::int32_t i = 0; i < count; ++i) {
        in.checked_string();
    }
    // The cursor now stands on the first of count type bytes. Skipping them reaches the first
    // member's primitive type, which the next check confirms before it is overwritten.
    const std::size_t first_info = in.offset() + static_cast<std::size_t>(count);
    ASSERT_EQ(bytes[first_info], static_cast<std::uint8_t>(PrimitiveType::Int32));
    bytes[first_info] = static_cast<std::uint8_t>(PrimitiveType::Single);
    EXPECT_NO_THROW(Reader::read(bytes));
    EXPECT_THROW(PlayerDataCodec::Decode(bytes), DecodeError);
}
