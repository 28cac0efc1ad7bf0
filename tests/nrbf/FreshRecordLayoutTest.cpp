/*
 * Builds by hand the stream expected for a fresh player record and compares it with the codec's
 * output. The root comes first and refers forward by id: lists are 3 to 5, their backing arrays 6
 * to 8, cars 9 to 13 and environments 14 to 16. The first object of each element class carries the
 * member names and types, and later ones point back to it. Scalars are mostly taken from the
 * record, while list sizes, versions and ids are fixed here, so a fixture with other list lengths
 * needs a new layout.
 */
#include "game/progress/PlayerDataCodec.h"
#include "tests/nrbf/ByteBuilder.h"
#include "tests/nrbf/SaveFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string library = "RooftopBmxGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string int32_name =
    "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
std::string list_of(const std::string& element) {
    return "System.Collections.Generic.List`1[[" + element + "]]";
}

// Record 4 describes a system class, so it carries no library id of its own. The items_type value
// picks both the member type byte and the extra information that must follow it.
void list_record(ByteBuilder& b, int id, const std::string& element, unsigned items_type,
                 int items_id, int size, int version) {
    b.u8(4).i32(id).str(list_of(element)).i32(3).str("_items").str("_size").str("_version");
    b.raw({items_type, 0, 0});
    if (items_type == 4) { // Class "X[]" in library 2
        // Keeps the text before the first comma, turning "PlayerCar, RooftopBmxGame, ..." into
        // "PlayerCar[]"; the assembly is given by the library id instead.
        b.str(element.substr(0, element.find(',')) + "[]").i32(2);
    } else { // PrimitiveArray Int32
        b.u8(8);
    }
    // Int32 for _size and _version. Extra type information follows member order, so this comes
    // after that of _items.
    b.raw({8, 8});
    b.reference(items_id).i32(size).i32(version);
}

// The order must match the member names written with the first car, since values carry no names.
void car_values(ByteBuilder& b, const PlayerCar& c) {
    b.i32(c.ID).i32(c.UnlockPrice).i32(c.UpgradePrice).i32(c.UpgradeLevel);
    b.f32(c.Speed).f32(c.Acceleration).f32(c.Control).f32(c.N2O);
    b.u8(c.isLocked).u8(c.isFullyUpgraded);
}

// The whole stream a first start writes, byte for byte.
std::vector<std::uint8_t> expected_fresh_stream(const PlayerDataSerializeable& r) {
    ByteBuilder b;
    b.header(1).library(2, library);
    b.u8(5).i32(1).str("PlayerDataSerializeable").i32(18);
    for (const char* name :
         {"PlayerGold", "PlayerCash", "Rank", "xpoints", "CarsList", "StarsList",
          "envioronmentList", "CurrentSelectedVehicle", "CurrentMode", "CurrentEnvironment",
          "SelectedControl", "isSoundOn", "isPromoClicked", "currentSelectLevel", "isRateUSDone",
          "isNotFirstTime", "LastUnlockedLevel", "BestTime"}) {
        b.str(name);
    }
    // One type byte per name, eighteen in all; the three 3s are the lists, which need a class name
    // below instead of a primitive type.
    b.raw({0, 0, 0, 0, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    b.raw({8, 8, 8, 8});
    b.str(list_of("PlayerCar, " + library));
    b.str(list_of(int32_name));
    b.str(list_of("PlayerEnvironment, " + library));
    b.raw({8, 8, 8, 8, 1, 1, 8, 1, 1, 8, 11});
    b.i32(2); // library
    b.i32(r.PlayerGold).i32(r.PlayerCash).i32(r.Rank).i32(r.xpoints);
    // Forward references: the three lists are written only after the root's last value.
    b.reference(3).reference(4).reference(5);
    b.i32(r.CurrentSelectedVehicle).i32(r.CurrentMode).i32(r.CurrentEnvironment);
    b.i32(r.SelectedControl).u8(r.isSoundOn).u8(r.isPromoClicked).i32(r.currentSelectLevel);
    b.u8(r.isRateUSDone).u8(r.isNotFirstTime).i32(r.LastUnlockedLevel).f32(r.BestTime);

    list_record(b, 3, "PlayerCar, " + library, 4, 6, 5, 5);
    list_record(b, 4, int32_name, 7, 7, 15, 15);
    list_record(b, 5, "PlayerEnvironment, " + library, 4, 8, 3, 3);

    // Eight slots for five cars, as a List doubles its capacity from 4 to 8. The spare three are
    // written as nulls.
    b.u8(7).i32(6).u8(0).i32(1).i32(8).u8(4).str("PlayerCar").i32(2);
    for (int id = 9; id <= 13; ++id) {
        b.reference(id);
    }
    b.raw({13, 3}); // ObjectNullMultiple256, three slots
    // Sixteen slots though the list size is 15; the last is unused capacity, and a primitive array
    // writes it as a plain zero.
    b.u8(15).i32(7).i32(16).u8(8);
    for (int i = 0; i < 16; ++i) {
        b.i32(0);
    }
    b.u8(7).i32(8).u8(0).i32(1).i32(4).u8(4).str("PlayerEnvironment").i32(2);
    // A single spare slot is written as the one-byte null record, not as a run of one.
    b.reference(14).reference(15).reference(16).null();

    b.u8(5).i32(9).str("PlayerCar").i32(10);
    for (const char* name : {"ID", "UnlockPrice", "UpgradePrice", "UpgradeLevel", "Speed",
                             "Acceleration", "Control", "N2O", "isLocked", "isFullyUpgraded"}) {
        b.str(name);
    }
    b.raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 11, 11, 11, 11, 1, 1}).i32(2);
    car_values(b, (*r.CarsList)[0]);
    for (int i = 1; i < 5; ++i) {
        // Cars 10 to 13 refer to car 9 for their names and types, so only values follow.
        b.u8(1).i32(9 + i).i32(9);
        car_values(b, (*r.CarsList)[static_cast<std::size_t>(i)]);
    }
    b.u8(5).i32(14).str("PlayerEnvironment").i32(3).str("ID").str("UnlockPrice").str("isLocked");
    b.raw({0, 0, 0, 8, 8, 1}).i32(2);
    for (int i = 0; i < 3; ++i) {
        const auto& e = (*r.envioronmentList)[static_cast<std::size_t>(i)];
        // Environment 14 already has its full class record above, so its values follow directly.
        if (i > 0) {
            b.u8(1).i32(14 + i).i32(14);
        }
        b.i32(e.ID).i32(e.UnlockPrice).u8(e.isLocked);
    }
    b.end();
    return b.bytes;
}

} // namespace

TEST(PlayerDataCodecLayout, FreshRecordMatchesTheFileLayoutByteForByte) {
    const auto record = fixtures::fresh_record();
    const auto expected = expected_fresh_stream(record);
    const auto actual = PlayerDataCodec::Encode(record);
    // Must stop the test on a mismatch, because the loop below indexes both vectors by the
    // expected size.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(actual[i], expected[i]) << "first difference at byte " << i;
    }
}
