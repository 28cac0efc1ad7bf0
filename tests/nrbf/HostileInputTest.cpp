/*
 * Runs a table of small streams through the reader and checks that each is either read or refused
 * with a DecodeError. The helpers wrap a row's own bytes in a header, a library and, where wanted,
 * a root class or array, so that a refusal can be tied to the fault the row is about. rows()
 * collects the streams with their expected outcome, gtest turns each Row into one test, and the
 * test body compares the error's record kind and offset where the row gives them. Offsets count
 * from the start of the stream, so changing the shared prefix shifts the expected values too.
 */
#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "tests/nrbf/ByteBuilder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>

using namespace eng::nrbf;

namespace {

using Build = std::function<void(ByteBuilder&)>;

// A stream: header naming root 1, the library 2, then `body`, then MessageEnd.
std::vector<std::uint8_t> stream(const Build& body, bool with_end = true) {
    ByteBuilder b;
    b.header(1).library(2);
    body(b);
    // Rows about cut input leave the end out, so the stream stops in the middle of a record or
    // right after one.
    if (with_end) {
        b.end();
    }
    return b.bytes;
}

// Root 1 is an untyped class with one member "m" whose value the row writes.
std::vector<std::uint8_t> with_member(const Build& value) {
    return stream([&](ByteBuilder& b) {
        // The value goes directly after the class record, with no separator, so it must be exactly
        // one member's worth unless the row wants a fault. Further objects may follow it at top
        // level.
        b.untyped_class(1, "C", {"m"});
        value(b);
    });
}

// Root 1 is a typed class: one member of binary type `type` (+ additional info bytes).
std::vector<std::uint8_t> typed_member(std::initializer_list<unsigned> type_and_info,
                                       const Build& value) {
    return stream([&](ByteBuilder& b) {
        // With a single member, its type byte and extra information sit side by side, so one list
        // holds both: {0, 1} is a primitive Boolean, {1} a string with no extra information. The
        // library id has to come after them.
        b.u8(5).i32(1).str("C").i32(1).str("m").raw(type_and_info).i32(2);
        value(b);
    });
}

// Root 1 is an ArraySingleObject of `slots` elements the row writes.
std::vector<std::uint8_t> object_array(std::int64_t slots, const Build& elements) {
    return stream([&](ByteBuilder& b) {
        // The declared count is independent of what the callback writes, which lets rows claim
        // more slots than they fill.
        b.u8(16).i32(1).i32(slots);
        elements(b);
    });
}

// A BinaryArray header with the given shape, rank and lengths, element type Object.
std::vector<std::uint8_t> binary_array(unsigned shape, std::int64_t rank,
                                       std::initializer_list<std::int64_t> lengths) {
    return stream(
        [&](ByteBuilder& b) {
            b.u8(7).i32(1).u8(shape).i32(rank);
            // The rank is not derived from the lengths, so a row can claim 2^31-1 dimensions and
            // supply none. Three lengths of 0x10000 multiply to 2^48, past 32 bits, though each is
            // valid alone.
            for (auto l : lengths) {
                b.i32(l);
            }
            b.u8(2);
        },
        false);
}

std::vector<std::uint8_t> deep_nesting(int depth) {
    return stream([&](ByteBuilder& b) {
        b.untyped_class(1, "N", {"next"});
        // Skips id 2, the library's. Depth 3 writes objects 1, 3 and 4, so the number of objects
        // equals the depth.
        for (int id = 3; id <= depth + 1; ++id) {
            b.u8(1).i32(id).i32(1); // ClassWithId, its member written inline next
        }
        // Ends the chain: the innermost object's only member still needs a value.
        b.null();
    });
}

std::vector<std::uint8_t> deep_arrays(int depth) {
    return stream([&](ByteBuilder& b) {
        for (int id = 1; id <= depth; ++id) {
            // Every array has one slot, filled by the next record. Ids run 1, 3, 4 and so on,
            // again stepping over the library's 2.
            b.u8(16).i32(id == 1 ? 1 : id + 1).i32(1);
        }
        b.null();
    });
}

std::vector<std::uint8_t> colliding_ids(int count) {
    return stream([&](ByteBuilder& b) {
        b.u8(16).i32(1).i32(count);
        for (int i = 1; i <= count; ++i) {
            // Multiples of 2^16, either sign: one bucket of any power-of-two table that size.
            const std::int64_t k = i <= count / 2 ? -i : i - count / 2;
            // For 50,000 strings k runs from -1 to -25,000 and then from 1 to 25,000. That skips
            // id 0, which another row expects to be refused, and keeps the largest id at
            // 1,638,400,000, inside 32 bits.
            b.string_object(static_cast<std::int32_t>(k * 65536), "");
        }
    });
}

// One stream and its expected outcome. The two optional fields are looked at only when accept is
// false; leaving them empty means a refusal is enough, wherever it is reported.
struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool accept;
    std::optional<RecordType> kind = std::nullopt; // for a reject: the record named
    // Position the error must report, in bytes from the start of the stream.
    std::optional<std::size_t> offset = std::nullopt;
};

const std::vector<std::uint8_t> short_header = [] {
    ByteBuilder b;
    b.header(1);
    // The header is one type byte and four 32-bit fields, 17 bytes, so dropping one leaves the
    // last field incomplete.
    b.bytes.pop_back();
    return b.bytes;
}();

// 17 is the header; 9 is the library's type byte, id, length prefix and three letters. A row's
// first record therefore has its type at body, its id at body + 1 and the field after the id at
// body + 5, such as the class id of a ClassWithId or the length prefix of a string.
constexpr std::size_t body = 17 + 9; // after the header and the library "Lib"

std::vector<Row> rows() {
    using R = RecordType;
    return {
        // 1: the header.
        {"empty file", {}, false, R::SerializationHeader, 0},
        {"16 bytes", short_header, false, R::SerializationHeader, 0},
        {"first byte not 0",
         [] {
             ByteBuilder b;
             b.header();
             // Only the record type is changed; the remaining fields and the root string are
             // valid, so nothing else can cause the refusal.
             b.bytes[0] = 1;
             b.string_object(1, "").end();
             return b.bytes;
         }(),
         false, R::SerializationHeader, 0},
        {"version 2.0",
         [] {
             ByteBuilder b;
             // The major version follows the type byte and two 32-bit ids, at 1 + 4 + 4 = 9, which
             // is the offset expected.
             b.u8(0).i32(1).i32(-1).i32(2).i32(0).string_object(1, "").end();
             return b.bytes;
         }(),
         false, R::SerializationHeader, 9},
        // 3, 4: the end.
        {"no MessageEnd", stream([](ByteBuilder& b) { b.string_object(1, "a"); }, false), false,
         R::BinaryObjectString},
        // The stream ends at its MessageEnd, whatever follows; an object that only comes
        // after it is not in the stream.
        {"bytes after MessageEnd are not read",
         [] {
             auto s = stream([](ByteBuilder& b) { b.string_object(1, "a"); });
             // 0xFF is refused as a record type elsewhere in the table, so reading on past the end
             // would make this row fail.
             s.push_back(0xFF);
             return s;
         }(),
         true},
        {"referred object only after MessageEnd",
         [] {
             auto s = with_member([](ByteBuilder& b) { b.reference(5); });
             ByteBuilder late;
             late.string_object(5, "late").end();
             // The late string has the right id but lies after the first MessageEnd, so the
             // reference stays unresolved and is the record the error names.
             s.insert(s.end(), late.bytes.begin(), late.bytes.end());
             return s;
         }(),
         false, R::MemberReference},
        // 5: the root.
        {"root id missing", stream([](ByteBuilder& b) { b.string_object(7, "a"); }), false,
         R::SerializationHeader, 1},
        {"root naming a string is a graph", stream([](ByteBuilder& b) { b.string_object(1, "a"); }),
         true},
        // 6: record types.
        {"record type 18", stream([](ByteBuilder& b) { b.u8(18); }), false, R{18}, body},
        {"record type 20", stream([](ByteBuilder& b) { b.u8(20); }), false, R{20}, body},
        {"record type 23", stream([](ByteBuilder& b) { b.u8(23); }), false, R{23}, body},
        {"record type 0xFF", stream([](ByteBuilder& b) { b.u8(0xFF); }), false, R{0xFF}, body},
        {"MethodCall", stream([](ByteBuilder& b) { b.u8(21); }), false, R::MethodCall, body},
        {"MethodReturn", stream([](ByteBuilder& b) { b.u8(22); }), false, R::MethodReturn, body},
        // 7: valid records in the wrong place.
        {"second header", stream([](ByteBuilder& b) { b.header(); }), false, R::SerializationHeader,
         body},
        {"MessageEnd as a member value", with_member([](ByteBuilder& b) { b.end(); }), false,
         R::MessageEnd},
        {"null run as a class member", with_member([](ByteBuilder& b) {
             // A run stands for several array slots, while a class member takes exactly one value.
             b.raw({13, 2});
         }),
         false, R::ObjectNullMultiple256},
        {"MemberReference at top level", stream([](ByteBuilder& b) { b.reference(1); }), false,
         R::MemberReference, body},
        // 8: ids.
        {"duplicate object id",
         stream([](ByteBuilder& b) { b.string_object(1, "a").string_object(1, "b"); }), false,
         R::BinaryObjectString},
        {"library id reused by an object", stream([](ByteBuilder& b) { b.string_object(2, "a"); }),
         false, R::BinaryObjectString, body + 1},
        {"object id 0", stream([](ByteBuilder& b) { b.string_object(0, "a"); }), false,
         R::BinaryObjectString, body + 1},
        // 9-11: references.
        {"forward reference",
         with_member([](ByteBuilder& b) { b.reference(5).string_object(5, "later"); }), true},
        {"reference to no object", with_member([](ByteBuilder& b) { b.reference(9); }), false,
         R::MemberReference},
        {"string member pointing at a class",
         typed_member({1}, [](ByteBuilder& b) { b.reference(1); }), false, R::MemberReference},
        {"class member pointing at a library", stream([](ByteBuilder& b) {
             // The type says system class "D" and the first 2 is the class's library id; the
             // second 2 is the reference. It matches a known id, but that id belongs to a library
             // rather than an object.
             b.u8(5).i32(1).str("C").i32(1).str("m").u8(3).str("D").i32(2).reference(2);
         }),
         false, R::MemberReference},
        {"object member pointing at a library", with_member([](ByteBuilder& b) { b.reference(2); }),
         false, R::MemberReference},
        {"string member holding a class record",
         typed_member({1}, [](ByteBuilder& b) { b.untyped_class(3, "D", {}); }), false,
         R::ClassWithMembers},
        // 12: cycles terminate; the graph itself allows them.
        {"object referring to itself", with_member([](ByteBuilder& b) { b.reference(1); }), true},
        {"A -> B -> A", with_member([](ByteBuilder& b) { b.u8(1).i32(3).i32(1).reference(1); }),
         true},
        {"array holding itself", object_array(1, [](ByteBuilder& b) { b.reference(1); }), true},
        // 13: ClassWithId.
        {"ClassWithId naming an unknown id", stream([](ByteBuilder& b) { b.u8(1).i32(1).i32(42); }),
         false, R::ClassWithId, body + 5},
        {"ClassWithId naming a later class",
         stream([](ByteBuilder& b) { b.u8(1).i32(1).i32(3).untyped_class(3, "C", {}); }), false,
         R::ClassWithId},
        {"ClassWithId naming a string",
         stream([](ByteBuilder& b) { b.string_object(3, "s").u8(1).i32(1).i32(3); }), false,
         R::ClassWithId},
        // 14: libraries.
        {"library id undefined", stream([](ByteBuilder& b) { b.untyped_class(1, "C", {}, 9); }),
         false, R::ClassWithMembers},
        {"library id naming a string",
         stream([](ByteBuilder& b) { b.string_object(3, "s").untyped_class(1, "C", {}, 3); }),
         false, R::ClassWithMembers},
        // 15, 16: array lengths.
        {"array length -1", stream([](ByteBuilder& b) { b.u8(15).i32(1).i32(-1).u8(8); }), false,
         R::ArraySinglePrimitive},
        {"primitive array of 2^31-1",
         stream([](ByteBuilder& b) { b.u8(15).i32(1).i32(0x7FFFFFFF).u8(8); }), false,
         R::ArraySinglePrimitive},
        {"more elements than bytes", object_array(100, [](ByteBuilder& b) { b.null(); }), false},
        {"2^31-1 slots, one null run",
         object_array(0x7FFFFFFF, [](ByteBuilder& b) { b.u8(14).i32(0x7FFFFFFF); }), true},
        // 17: null runs.
        {"null run of 0",
         object_array(4,
                      [](ByteBuilder& b) {
                          // A run that fills no slot would make no progress through the array, so
                          // zero is refused just as a negative count is.
                          b.raw({13, 0});
                      }),
         false, R::ObjectNullMultiple256},
        {"negative null run", object_array(4, [](ByteBuilder& b) { b.u8(14).i32(-3); }), false,
         R::ObjectNullMultiple},
        {"null run past the slots",
         object_array(4,
                      [](ByteBuilder& b) {
                          // Five nulls for four slots: the run has to be checked against the slots
                          // that remain, not just against the array being non-empty.
                          b.raw({13, 5});
                      }),
         false, R::ObjectNullMultiple256},
        // 18: ranks and shapes.
        {"rank 0", binary_array(2, 0, {}), false, R::BinaryArray},
        {"rank -1", binary_array(2, -1, {}), false, R::BinaryArray},
        {"rank huge", binary_array(2, 0x7FFFFFFF, {}), false, R::BinaryArray},
        {"single array of rank 2", binary_array(0, 2, {1, 1}), false, R::BinaryArray},
        {"length product overflows", binary_array(2, 3, {0x10000, 0x10000, 0x10000}), false,
         R::BinaryArray},
        {"offset array", binary_array(3, 1, {1}), false, R::BinaryArray},
        {"jagged offset array", binary_array(4, 1, {1}), false, R::BinaryArray},
        {"rectangular offset array", binary_array(5, 1, {1}), false, R::BinaryArray},
        // 19, 20: strings.
        {"length prefix of 6 bytes", stream([](ByteBuilder& b) {
             // A 32-bit length needs at most five groups of seven bits. Five bytes with the
             // continuation bit set already ask for a sixth.
             b.u8(6).i32(1).raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
         }),
         false, R::BinaryObjectString, body + 5},
        {"length above 2^31-1", stream([](ByteBuilder& b) {
             // Four groups of ones and 0x0F in the fifth make 2^32-1: the prefix has a legal
             // number of bytes, but its value does not fit a signed 32-bit length.
             b.u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
         }),
         false, R::BinaryObjectString, body + 5},
        {"length past the end",
         stream(
             [](ByteBuilder& b) {
                 // Claims 32 bytes with only one left. The expected offset is that of the length
                 // prefix, not the end of the data.
                 b.u8(6).i32(1).raw({0x20, 'a'});
             },
             false),
         false, R::BinaryObjectString, body + 5},
        {"overlong UTF-8", stream([](ByteBuilder& b) {
             // 0xC0 0x80 spells U+0000 in two bytes where one is enough; UTF-8 allows only the
             // shortest form.
             b.u8(6).i32(1).raw({2, 0xC0, 0x80});
         }),
         false, R::BinaryObjectString},
        {"surrogate in UTF-8", stream([](ByteBuilder& b) {
             // These three bytes would decode to U+D800, half of a UTF-16 pair, which UTF-8 may
             // not encode.
             b.u8(6).i32(1).raw({3, 0xED, 0xA0, 0x80});
         }),
         false, R::BinaryObjectString},
        {"cut UTF-8 sequence", stream([](ByteBuilder& b) {
             // 0xE2 opens a three-byte sequence, but the string length allows two. The check must
             // stop at the string's end and not take the next record's byte as the third.
             b.u8(6).i32(1).raw({2, 0xE2, 0x82});
         }),
         false, R::BinaryObjectString},
        {"Char that is not UTF-8", with_member([](ByteBuilder& b) {
             // A Char is stored as UTF-8, and 0xFF cannot occur there.
             b.raw({8, 3, 0xFF});
         }),
         false, R::MemberPrimitiveTyped},
        {"Decimal that is not a number", with_member([](ByteBuilder& b) {
             // A Decimal is stored as text with a length prefix, so its content needs a check of
             // its own; exponent notation is not accepted.
             b.raw({8, 5}).str("1e5");
         }),
         false, R::MemberPrimitiveTyped},
        // 21: member counts and names.
        {"negative member count", stream([](ByteBuilder& b) { b.u8(3).i32(1).str("C").i32(-1); }),
         false, R::ClassWithMembers},
        {"huge member count, no names",
         stream([](ByteBuilder& b) { b.u8(3).i32(1).str("C").i32(0x7FFFFFFF); }), false,
         R::ClassWithMembers},
        {"duplicate member names", stream([](ByteBuilder& b) {
             // Three nulls give each member a value, leaving the repeated name as the only fault.
             b.untyped_class(1, "C", {"a", "b", "a"}).null().null().null();
         }),
         false, R::ClassWithMembers},
        {"duplicate long member names", stream([](ByteBuilder& b) {
             // The third name starts at 11 bytes of type, id, class name and count plus two names
             // of 11 bytes each, which is body + 33. The error points at the repeat, not at the
             // first use.
             b.untyped_class(1, "C", {"position_x", "position_y", "position_x"});
             b.null().null().null();
         }),
         false, R::ClassWithMembers, body + 33},
        {"long member names sharing a prefix", stream([](ByteBuilder& b) {
             // The third name is one letter shorter than the others and equal to their start, so
             // comparing only a common prefix would refuse a valid class.
             b.untyped_class(1, "C", {"position_x", "position_y", "position_"});
             b.null().null().null();
         }),
         true},
        {"duplicate member names in a cut stream",
         stream(
             [](ByteBuilder& b) {
                 // The stream ends right after the second name, before the library id. The
                 // expected offset, 11 + 2 = 13, shows that the repeat is reported rather than the
                 // missing bytes.
                 b.u8(3).i32(1).str("C").i32(2);
                 b.str("a").str("a");
             },
             false),
         false, R::ClassWithMembers, body + 13},
        {"member name not UTF-8 after a good one", stream([](ByteBuilder& b) {
             // "ok" takes three bytes with its prefix, so the bad name begins at 11 + 3 = 14, and
             // the error points at its length prefix.
             b.u8(3).i32(1).str("C").i32(2).str("ok").raw({2, 0xC0, 0x80}).i32(2);
             b.null().null();
         }),
         false, R::ClassWithMembers, body + 14},
        {"member name not UTF-8 after a long one", stream([](ByteBuilder& b) {
             // A name of 128 letters needs a two-byte length prefix, so the bad one begins at 11 +
             // 2 + 128 = 141. An offset computed with one prefix byte per name would be off by one
             // here.
             b.u8(3).i32(1).str("C").i32(2).str(std::string(128, 'n')).raw({2, 0xC0, 0x80});
             b.i32(2).null().null();
         }),
         false, R::ClassWithMembers, body + 141},
        // 22: member types.
        {"binary type 8", typed_member({8}, [](ByteBuilder&) {}), false,
         R::ClassWithMembersAndTypes},
        {"primitive type 0", typed_member({0, 0}, [](ByteBuilder&) {}), false,
         R::ClassWithMembersAndTypes},
        {"primitive type 4", typed_member({0, 4}, [](ByteBuilder&) {}), false,
         R::ClassWithMembersAndTypes},
        {"primitive type 17", typed_member({0, 17}, [](ByteBuilder&) {}), false,
         R::ClassWithMembersAndTypes},
        {"primitive type 18", typed_member({0, 18}, [](ByteBuilder&) {}), false,
         R::ClassWithMembersAndTypes},
        {"MemberPrimitiveTyped of type 4", with_member([](ByteBuilder& b) {
             b.raw({8, 4});
         }),
         false, R::MemberPrimitiveTyped},
        // 23: booleans.
        {"boolean byte 2", typed_member({0, 1}, [](ByteBuilder& b) { b.u8(2); }), true},
        // 24, 25: depth and ids.
        {"classes nested 100,000 deep", deep_nesting(100000), true},
        {"arrays nested 100,000 deep", deep_arrays(100000), true},
        {"50,000 colliding ids", colliding_ids(50000), true},
    };
}

// gtest finds this by argument-dependent lookup. Without it, a failing test would print the Row as
// raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class HostileInput : public ::testing::TestWithParam<Row> {};

// Only DecodeError is caught, so another exception type fails the test even for a row that expects
// a refusal.
TEST_P(HostileInput, IsDecidedCleanly) {
    const Row& row = GetParam();
    if (row.accept) {
        try {
            Reader::read(row.bytes);
        } catch (const DecodeError& error) {
            ADD_FAILURE() << error.what();
        }
        return;
    }
    try {
        Reader::read(row.bytes);
        // Reached only if the read returned normally. It raises no DecodeError, so the handler
        // below does not run after it.
        ADD_FAILURE() << "accepted";
    } catch (const DecodeError& error) {
        if (row.kind) {
            EXPECT_EQ(error.kind(), *row.kind) << error.what();
        }
        if (row.offset) {
            EXPECT_EQ(error.offset(), *row.offset) << error.what();
        }
        // Checked for every refusal, with or without an expected offset. Equality is allowed
        // because input can run out exactly at the end; for the empty file both sides are 0.
        EXPECT_LE(error.offset(), row.bytes.size()) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, ::testing::ValuesIn(rows()), [](const auto& test) {
    std::string name;
    for (const char* c = test.param.name; *c; ++c) {
        // gtest test names may hold only letters, digits and underscores, so "version 2.0" becomes
        // "version_2_0". Row names must stay distinct after this replacement. The cast is needed
        // because isalnum is undefined for negative char values.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
});

} // namespace
