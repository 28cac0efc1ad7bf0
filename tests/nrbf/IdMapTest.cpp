// The id map's split between the flat table (small ids, by position) and the salted hash
// (everything else), and the reader's duplicate reports that depend on it.
#include "engine/nrbf/IdMap.h"
#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "tests/nrbf/ByteBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace eng::nrbf;

namespace {

// Objects added in order, each with its index + 1 as the note the map hands back.
class Ids {
public:
    explicit Ids(std::size_t input_size) : map(input_size) {}

    // The note of a duplicate the insert reported, or 0.
    std::uint64_t add(std::int32_t id) {
        objects.push_back(ObjectRecord{id, 0, 0, 0});
        const auto index = static_cast<std::uint32_t>(objects.size() - 1);
        return map.insert(index, objects, index + 1);
    }
    std::uint64_t settle() { return map.settle(objects); }
    std::optional<std::uint32_t> find(std::int32_t id) const { return map.find(id, objects); }

    IdMap map;
    std::vector<ObjectRecord> objects;
};

TEST(IdMap, AnIdHashedBeforeTheFlatTableGrewOverItIsStillADuplicate) {
    Ids ids(1 << 20);
    ASSERT_EQ(ids.add(1), 0u);
    ASSERT_EQ(ids.add(100), 0u); // beyond twice the first table: hashed
    for (std::int32_t id = 2; id < 100; ++id) {
        ASSERT_EQ(ids.add(id), 0u) << id; // the flat table grows past 100
    }
    EXPECT_EQ(ids.find(100), 1u);
    const std::uint64_t taken = ids.add(100);
    EXPECT_EQ(taken, ids.objects.size()); // the newest object is the duplicate
}

TEST(IdMap, DuplicatesAreFoundWhereverEachCopyLives) {
    { // both hashed, the second still queued: found when the queue is settled
        Ids ids(1 << 20);
        ASSERT_EQ(ids.add(1 << 30), 0u);
        ASSERT_EQ(ids.add(7 << 20), 0u);
        EXPECT_EQ(ids.add(1 << 30) + ids.settle(), 3u);
    }
    { // both hashed, far apart: the first placed long before, the table grown since
        Ids ids(1 << 20);
        for (std::int32_t k = 1; k <= 1000; ++k) {
            ASSERT_EQ(ids.add(k << 16), 0u) << k;
        }
        EXPECT_EQ(ids.add(5 << 16) + ids.settle(), 1001u);
    }
    { // the first report is the earliest duplicate, even when a later one is flat
        Ids ids(1 << 20);
        ASSERT_EQ(ids.add(1), 0u);
        ASSERT_EQ(ids.add(1 << 30), 0u);
        ASSERT_EQ(ids.add(1 << 30) + ids.settle(), 3u);
    }
    { // flat, then the same id once the flat table is at its limit
        Ids ids(4 * 40);
        ASSERT_EQ(ids.add(3), 0u);
        EXPECT_EQ(ids.add(3), 2u);
    }
}

TEST(IdMap, NegativeAndHugeIdsAreKeptApartFromSmallOnes) {
    Ids ids(1 << 20);
    const std::vector<std::int32_t> wide = {-1, INT32_MIN, INT32_MAX, -2, 1 << 31 >> 1, 65536};
    for (std::int32_t id : wide) {
        ASSERT_EQ(ids.add(id), 0u) << id;
    }
    for (std::int32_t id = 1; id <= 64; ++id) {
        ASSERT_EQ(ids.add(id), 0u) << id;
    }
    ASSERT_EQ(ids.settle(), 0u);
    for (std::size_t i = 0; i < ids.objects.size(); ++i) {
        EXPECT_EQ(ids.find(ids.objects[i].id), i) << ids.objects[i].id;
    }
    EXPECT_FALSE(ids.find(0));
    EXPECT_FALSE(ids.find(65));
    EXPECT_FALSE(ids.find(-3));
    EXPECT_FALSE(ids.find(INT32_MAX - 1));
    const std::uint64_t taken = ids.add(-1) + ids.settle();
    EXPECT_EQ(taken, ids.objects.size());
}

TEST(IdMap, ManyCollidingIdsAmongFlatOnesAreAllFound) {
    Ids ids(1 << 20);
    for (std::int32_t k = 1; k <= 5000; ++k) { // table growths with ids still queued
        ASSERT_EQ(ids.add(k), 0u);
        ASSERT_EQ(ids.add(static_cast<std::int32_t>(static_cast<std::uint32_t>(k) << 16)), 0u);
    }
    for (std::size_t i = 0; i < ids.objects.size(); ++i) {
        ASSERT_EQ(ids.find(ids.objects[i].id), i);
    }
    ASSERT_EQ(ids.settle(), 0u);
    for (std::size_t i = 0; i < ids.objects.size(); ++i) {
        ASSERT_EQ(ids.find(ids.objects[i].id), i);
    }
}

// Root 1, an object array of strings with these ids, then `tail` in place of MessageEnd.
std::vector<std::uint8_t> strings(const std::vector<std::int32_t>& ids,
                                  std::initializer_list<unsigned> tail) {
    ByteBuilder b;
    b.header(1).library(2).u8(16).i32(1).i32(static_cast<std::int64_t>(ids.size()));
    for (std::int32_t id : ids) {
        b.string_object(id, "s");
    }
    b.raw(tail);
    return b.bytes;
}

DecodeError decode_error(const std::vector<std::uint8_t>& bytes) {
    try {
        Reader::read(bytes);
    } catch (const DecodeError& error) {
        return error;
    }
    ADD_FAILURE() << "accepted";
    return DecodeError(RecordType::SerializationHeader, 0, "");
}

// Where the n-th string's id sits: header 17, library 9, array header 9, then 7 a string.
std::size_t string_id_at(std::size_t n) {
    return 17 + 9 + 9 + 7 * n + 1;
}

TEST(IdMap, TheReaderReportsAHashedDuplicateAtItsOwnRecord) {
    const std::vector<std::int32_t> ids = {1 << 28, 3, 1 << 28, 4};
    { // the stream is otherwise fine
        const DecodeError error = decode_error(strings(ids, {11}));
        EXPECT_EQ(error.kind(), RecordType::BinaryObjectString) << error.what();
        EXPECT_EQ(error.offset(), string_id_at(2)) << error.what();
    }
    { // a later fault does not hide it
        const DecodeError error = decode_error(strings(ids, {6, 9}));
        EXPECT_EQ(error.offset(), string_id_at(2)) << error.what();
    }
    { // nor does the decode stopping at a reference check
        const DecodeError error = decode_error(strings(ids, {11, 0}));
        EXPECT_EQ(error.offset(), string_id_at(2)) << error.what();
    }
}

} // namespace
