/*
 * Checks the save and promo codecs against the mono runtime's formatter, in both directions.
 * Records built here are encoded, written to the harness's scratch folder and re-encoded by the C#
 * program, and the bytes must agree; the other way round, files the C# side writes are decoded
 * here and described as text that must equal its own description. One harness is compiled on first
 * use and shared by the tests, so each test runs REQUIRE_HARNESS before it touches TheHarness().
 */
#include "tests/interop/MonoHarness.h"

#include "engine/app/AtomicFile.h"
#include "engine/core/World.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PlayerDataController.h"
#include "game/progress/PromoDataCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>

namespace {

using Bytes = std::vector<std::uint8_t>;

const interop::Harness& TheHarness() {
    // A function-local static compiles the C# sources once per process, however many tests ask. It
    // also keeps the last copy of the cleanup handle, so the scratch folder lasts until the
    // process exits. A failed build is kept too, as the error text that REQUIRE_HARNESS reports.
    static const interop::Harness harness = interop::build_harness(RB_SOURCE_DIR, RB_BINARY_DIR);
    return harness;
}

// Without mono the interop cannot be checked. In CI that is a failure, so a build machine
// without mono never passes quietly; elsewhere the test says why it skipped.
#define REQUIRE_HARNESS()                                                                          \
    do {                                                                                           \
        const interop::Harness& h = TheHarness();                                                  \
        if (h.mono_missing) {                                                                      \
            const char* ci = std::getenv("CI");                                                    \
            if (ci != nullptr && std::string(ci) == "true") {                                      \
                FAIL() << h.error;                                                                 \
            }                                                                                      \
            GTEST_SKIP() << h.error;                                                               \
        }                                                                                          \
        ASSERT_TRUE(h.error.empty()) << h.error;                                                   \
    } while (false)

// The same line format as the C# side's Describe: floats as bits, texts as UTF-8 in hex.
std::string Hex32(float value) {
    char text[16];
    // Bits tell apart what decimal text would blur: -0.0f prints as 0x80000000 and 0.0f as
    // 0x00000000, and two NaNs with different payloads stay different.
    std::snprintf(text, sizeof text, "0x%08x", std::bit_cast<std::uint32_t>(value));
    return text;
}
std::string B(bool value) {
    return value ? "1" : "0";
}
// A missing text gives "null" and an empty one "s:", so the two cannot be confused; "a" gives
// "s:61".
std::string T(const std::optional<std::string>& text) {
    if (!text) {
        return "null";
    }
    std::string out = "s:";
    // The bytes are read as unsigned because a negative char would be sign-extended when passed to
    // snprintf: 0xc3 would print as ffffffc3 and be cut to fit pair.
    for (unsigned char c : *text) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        out += pair;
    }
    return out;
}
std::string Entry(const PlayerCar& c) {
    return std::to_string(c.ID) + " " + std::to_string(c.UnlockPrice) + " " +
           std::to_string(c.UpgradePrice) + " " + std::to_string(c.UpgradeLevel) + " " +
           Hex32(c.Speed) + " " + Hex32(c.Acceleration) + " " + Hex32(c.Control) + " " +
           Hex32(c.N2O) + " " + B(c.isLocked) + " " + B(c.isFullyUpgraded);
}
std::string Entry(std::int32_t star) {
    return std::to_string(star);
}
std::string Entry(const PlayerEnvironment& e) {
    return std::to_string(e.ID) + " " + std::to_string(e.UnlockPrice) + " " + B(e.isLocked);
}
std::string Entry(const PromoDataSerializeableScript& p) {
    return std::to_string(p.Id) + " " + T(p.gameLink) + " " + B(p.isPromoClicked);
}

void Line(std::string& out, const std::string& name, const std::string& value) {
    out += name + " " + value + "\n";
}
template <class T>
void List(std::string& out, const std::string& name, const std::optional<RecordList<T>>& list) {
    // A missing list is one "null" line, while an empty list still gets its header with size 0.
    // The header carries capacity and version as well, so two lists with equal entries but a
    // different growth or change history do not compare equal.
    if (!list) {
        Line(out, name, "null");
        return;
    }
    Line(out, name,
         "capacity " + std::to_string(list->Capacity()) + " version " +
             std::to_string(list->Version()) + " size " + std::to_string(list->Count()));
    for (std::size_t i = 0; i < list->Count(); ++i) {
        Line(out, name + "[" + std::to_string(i) + "]", Entry((*list)[i]));
    }
}

// The result is compared as one string with what the C# side prints, so the names, their spelling
// and the order of the lines are all part of the match. A new field has to be added at the same
// place on both sides.
std::string Describe(const PlayerDataSerializeable& r) {
    std::string s;
    Line(s, "PlayerGold", std::to_string(r.PlayerGold));
    Line(s, "PlayerCash", std::to_string(r.PlayerCash));
    Line(s, "Rank", std::to_string(r.Rank));
    Line(s, "xpoints", std::to_string(r.xpoints));
    List(s, "CarsList", r.CarsList);
    List(s, "StarsList", r.StarsList);
    List(s, "envioronmentList", r.envioronmentList);
    Line(s, "CurrentSelectedVehicle", std::to_string(r.CurrentSelectedVehicle));
    Line(s, "CurrentMode", std::to_string(r.CurrentMode));
    Line(s, "CurrentEnvironment", std::to_string(r.CurrentEnvironment));
    Line(s, "SelectedControl", std::to_string(r.SelectedControl));
    Line(s, "isSoundOn", B(r.isSoundOn));
    Line(s, "isPromoClicked", B(r.isPromoClicked));
    Line(s, "currentSelectLevel", std::to_string(r.currentSelectLevel));
    Line(s, "isRateUSDone", B(r.isRateUSDone));
    Line(s, "isNotFirstTime", B(r.isNotFirstTime));
    Line(s, "LastUnlockedLevel", std::to_string(r.LastUnlockedLevel));
    Line(s, "BestTime", Hex32(r.BestTime));
    return s;
}
std::string Describe(const PromoDataSrialized& p) {
    std::string s;
    List(s, "PromoListList", p.PromoListList);
    return s;
}

// Makes floats that have no literal, such as a NaN with a chosen payload.
float Bits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

PlayerDataSerializeable FreshRecord() {
    eng::World world;
    // The defaults live in a component of the local world, so the record is returned by value and
    // nothing may keep a reference to them past this function.
    const auto& defaults = *DefaultGameData::BuildPlayerDefaults(world).get_component<PlayerData>();
    return PlayerDataController::FreshRecord(defaults);
}

// Records our writer must encode exactly as the other implementation does.
std::map<std::string, PlayerDataSerializeable> OurRecords() {
    std::map<std::string, PlayerDataSerializeable> records;
    records["fresh"] = FreshRecord();
    {
        eng::World world;
        records["repaired"] = PlayerDataController::RepairedRecord(
            *DefaultGameData::BuildPlayerDefaults(world).get_component<PlayerData>());
    }
    // The extreme case: integers at both ends of their range, floats with unusual bit patterns,
    // and lists whose capacity is larger than their count.
    PlayerDataSerializeable grown;
    grown.PlayerGold = std::numeric_limits<std::int32_t>::min();
    grown.PlayerCash = std::numeric_limits<std::int32_t>::max();
    grown.BestTime = Bits(0x7fc00001);
    std::vector<PlayerCar> cars;
    // In order: a NaN with its sign bit set, negative zero, the smallest and the largest
    // subnormal, infinity, and 0.1, which binary cannot hold exactly.
    const float odd[] = {Bits(0xffc00000),
                         -0.0f,
                         Bits(1),
                         Bits(0x007fffff),
                         std::numeric_limits<float>::infinity(),
                         0.1f};
    for (int i = 0; i < 33; ++i) {
        // The starting point in odd moves on by one per car, so over 33 cars each of the four
        // float fields takes each of the six values. Car 4 gets infinity, 0.1, the NaN and -0.0.
        cars.push_back({i, -i, i * 7, i % 6, odd[i % 6], odd[(i + 1) % 6], odd[(i + 2) % 6],
                        odd[(i + 3) % 6], i % 2 == 0, i % 3 == 0});
    }
    grown.CarsList = RecordList<PlayerCar>::FromStored(cars, 64, 47); // 31 nulls
    std::vector<std::int32_t> stars(20, 3);
    grown.StarsList = RecordList<std::int32_t>::FromStored(stars, 32, 25);
    grown.envioronmentList = RecordList<PlayerEnvironment>::FromStored(
        {{1, 0, false}, {2, 1, true}, {3, 2, true}, {4, 3, true}}, 4, 4); // no nulls
    records["grown"] = grown;
    PlayerDataSerializeable empty;
    // emplace() makes a list that is present but has no entries, which is a separate case from a
    // list that is absent.
    empty.CarsList.emplace();
    empty.StarsList.emplace();
    empty.envioronmentList.emplace();
    records["empty_lists"] = empty;
    records["no_lists"] = PlayerDataSerializeable{};
    return records;
}

std::map<std::string, PromoDataSrialized> OurPromotionLists() {
    std::map<std::string, PromoDataSrialized> lists;
    PromoDataSrialized defaults;
    defaults.PromoListList.emplace();
    for (const auto& p : DefaultGameData::Promotions) {
        defaults.PromoListList->Add({p.Id, std::string(p.gameLink), false});
    }
    lists["defaults"] = defaults;
    PromoDataSrialized mixed;
    mixed.PromoListList.emplace();
    // One entry has no link and the next an empty one, which the format must keep apart; the
    // negative Id checks the sign.
    mixed.PromoListList->Add({1, std::nullopt, true});
    mixed.PromoListList->Add({-2, "", false});
    // The accented letter takes two bytes in UTF-8 and the last character four, so a length
    // counted in characters would be wrong. The escape \xa9 ends only because g is not a hex
    // digit; a letter from a to f there would be swallowed into it.
    mixed.PromoListList->Add({3, "https://r\xc3\xa9gion.example/\xf0\x9f\x9a\xb2", true});
    lists["mixed"] = mixed;
    std::vector<PromoDataSerializeableScript> many;
    // 300 entries push the Ids and the count past 255, so they no longer fit in a single byte.
    for (int i = 0; i < 300; ++i) {
        many.push_back({i, "https://rooftopbmx.example/" + std::to_string(i), i % 2 == 1});
    }
    lists["long"].PromoListList =
        RecordList<PromoDataSerializeableScript>::FromStored(many, 1024, 900); // 724 nulls
    lists["no_list"] = PromoDataSrialized{};
    return lists;
}

void ExpectSameBytes(const Bytes& ours, const Bytes& theirs) {
    // Passing both ends keeps the comparison inside the shorter buffer. If ours is 100 bytes and
    // equals the start of a 120-byte file, the first iterator reaches its end but the second does
    // not, so the check fails and reports offset 100.
    const auto mismatch = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
    EXPECT_TRUE(mismatch.first == ours.end() && mismatch.second == theirs.end())
        << "our " << ours.size() << " bytes and mono's " << theirs.size()
        << " bytes first differ at offset " << (mismatch.first - ours.begin());
}

template <class Record, class Codec>
void ExpectReencodedIdentically(const char* kind, const std::string& name, const Record& record) {
    // The trace adds the kind and record name to any failure below, since the same lines run for
    // many records.
    SCOPED_TRACE(std::string(kind) + " " + name);
    const interop::Harness& harness = TheHarness();
    // Kind and name are both in the file name because the records share one scratch folder.
    const auto in = harness.scratch / ("ours_" + std::string(kind) + "_" + name + ".bin");
    const auto out = harness.scratch / ("mono_" + std::string(kind) + "_" + name + ".bin");
    const Bytes ours = Codec::Encode(record);
    // A failed ASSERT returns from this helper only, so the caller's loop still goes on to the
    // next record.
    ASSERT_TRUE(eng::write_file_atomically(in, ours));
    const interop::CommandResult run = harness.run(
        std::string("reencode ") + kind + " " + interop::quoted(in) + " " + interop::quoted(out));
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectSameBytes(ours, eng::read_whole_file(out).bytes);
}

TEST(MonoInteropTest, MonoReadsOurFilesAndWritesTheSameBytesBack) {
    // This has to stand in the test body itself: FAIL, GTEST_SKIP and ASSERT_TRUE return from the
    // function they are in, so inside a helper they would not stop the test.
    REQUIRE_HARNESS();
    for (const auto& [name, record] : OurRecords()) {
        // The codec appears in no parameter, so it cannot be deduced and both template arguments
        // are named. The kind is also the word passed to the harness, and must fit the codec.
        ExpectReencodedIdentically<PlayerDataSerializeable, PlayerDataCodec>("save", name, record);
    }
    for (const auto& [name, list] : OurPromotionLists()) {
        ExpectReencodedIdentically<PromoDataSrialized, PromoDataCodec>("promo", name, list);
    }
}

// Other readers of the format stop at the end marker: mono reads a whole record with
// anything after it as that record, and so do we.
TEST(MonoInteropTest, MonoIgnoresBytesAfterTheEndAsWeDo) {
    REQUIRE_HARNESS();
    const interop::Harness& harness = TheHarness();
    const PlayerDataSerializeable record = FreshRecord();
    const Bytes whole = PlayerDataCodec::Encode(record);
    // The tails go from a single byte to a complete second record, which would show if a reader
    // carried on and took the later record instead.
    const struct {
        const char* name;
        Bytes tail;
    } rows[] = {
        {"zero", Bytes{0}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}},
        {"second", PlayerDataCodec::Encode(OurRecords()["grown"])},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes file = whole;
        file.insert(file.end(), row.tail.begin(), row.tail.end());
        const auto in = harness.scratch / ("tail_" + std::string(row.name) + ".bin");
        const auto out = harness.scratch / ("tail_" + std::string(row.name) + "_mono.bin");
        ASSERT_TRUE(eng::write_file_atomically(in, file));
        const interop::CommandResult run =
            harness.run("reencode save " + interop::quoted(in) + " " + interop::quoted(out));
        ASSERT_EQ(run.status, 0) << run.err;
        // Mono's output is compared with the record before the tail was added, so the tail must
        // have been dropped and not copied through.
        ExpectSameBytes(whole, eng::read_whole_file(out).bytes);
        EXPECT_EQ(PlayerDataCodec::Decode(file), record);
    }
}

// A star entry can only be replaced through Set, which counts the change the way the
// reference list's indexer does; a writable reference into a list of plain values (which
// would change the entry and not the counter) does not compile.
template <class List>
concept EntryAssignable = requires(List& list) {
    // An assignment that does not compile makes the concept false instead of breaking the build.
    // List is not const here, so a refusal comes from what operator[] returns.
    list[0] = typename List::value_type{};
};
// The same question for iterators, since a range-for loop could otherwise change entries without
// going through Set.
template <class List>
concept EntryIterable = requires(List& list) {
    *list.begin() = typename List::value_type{};
};
static_assert(!EntryAssignable<RecordList<std::int32_t>>);
static_assert(!EntryIterable<RecordList<std::int32_t>>);
static_assert(EntryAssignable<RecordList<PlayerCar>>); // vehicles are edited in place

TEST(MonoInteropTest, ReplacedStarEntryIsTheBytesMonoWrites) {
    REQUIRE_HARNESS();
    const interop::Harness& harness = TheHarness();
    const PlayerDataSerializeable fresh = FreshRecord();
    const auto in = harness.scratch / "stars_fresh.bin";
    const auto out = harness.scratch / "stars_mono.bin";
    ASSERT_TRUE(eng::write_file_atomically(in, PlayerDataCodec::Encode(fresh)));
    const interop::CommandResult run =
        harness.run("replace-star " + interop::quoted(in) + " 4 3 " + interop::quoted(out));
    ASSERT_EQ(run.status, 0) << run.err;

    PlayerDataSerializeable ours = fresh;
    // Index 4 and value 3 repeat the arguments given to the harness above; change them together.
    // The fresh record needs at least five stars for this.
    ours.StarsList->Set(4, 3);
    ExpectSameBytes(PlayerDataCodec::Encode(ours), eng::read_whole_file(out).bytes);
}

// The C# side writes each case file and prints what a reader must find in it, between a
// "case <kind> <file>" line and an "end" line.
TEST(MonoInteropTest, WeReadWhatMonoWrites) {
    REQUIRE_HARNESS();
    const interop::Harness& harness = TheHarness();
    const auto dir = harness.scratch / "cases";
    std::filesystem::create_directories(dir);
    const interop::CommandResult run = harness.run("write-cases " + interop::quoted(dir));
    ASSERT_EQ(run.status, 0) << run.err;

    std::istringstream lines(run.out);
    int cases = 0;
    for (std::string line; std::getline(lines, line);) {
        char kind[16] = {};
        char file[256] = {};
        // The widths 15 and 255 leave room for the terminator in kind and file. Since %s stops at
        // white space, case file names cannot contain any. A line that is not a header ends the
        // test, because the blocks after it could no longer be told apart.
        ASSERT_EQ(std::sscanf(line.c_str(), "case %15s %255s", kind, file), 2) << line;
        std::string expected;
        // Reading "end" here consumes it, so the outer loop next sees a new header. getline strips
        // the newline, which is put back to match the text Line builds.
        for (std::string value; std::getline(lines, value) && value != "end";) {
            expected += value + "\n";
        }
        SCOPED_TRACE(file);
        const Bytes bytes = eng::read_whole_file(dir / file).bytes;
        try {
            // Any kind other than "save" is decoded as a promo list.
            const std::string actual = std::strcmp(kind, "save") == 0
                                           ? Describe(PlayerDataCodec::Decode(bytes))
                                           : Describe(PromoDataCodec::Decode(bytes));
            EXPECT_EQ(actual, expected);
        } catch (const std::exception& error) {
            // A refused file is recorded as a failure without leaving the loop, so the remaining
            // cases are still read and counted.
            ADD_FAILURE() << "our reader refused mono's file: " << error.what();
        }
        ++cases;
    }
    // Without this count, a harness that printed nothing would skip the loop and pass.
    EXPECT_EQ(cases, 7);
}

// The timing mode works and reports a number; bench_interop compares it with ours.
TEST(MonoInteropTest, TimingModeReportsMicrosecondsPerRoundTrip) {
    REQUIRE_HARNESS();
    const interop::Harness& harness = TheHarness();
    const auto file = harness.scratch / "fresh_for_timing.bin";
    ASSERT_TRUE(eng::write_file_atomically(file, PlayerDataCodec::Encode(FreshRecord())));
    std::string error;
    const std::optional<double> micros = interop::csharp_round_trip_us(harness, file, 500, error);
    // error is filled only when no number came back, so it is the message to show here.
    ASSERT_TRUE(micros) << error;
    EXPECT_GT(*micros, 0.0);
    // The figure also goes into GoogleTest's XML or JSON report, where it can be read without
    // parsing the console output.
    RecordProperty("csharp_roundtrip_us", std::to_string(*micros));
    std::printf("C# formatter round trip of the fresh record: %.2f us\n", *micros);
}

} // namespace
