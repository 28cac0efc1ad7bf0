// The graph's shortcut readers of array records agree with the full header.
#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Reader.h"
#include "tests/nrbf/ByteBuilder.h"

#include <gtest/gtest.h>

using namespace eng::nrbf;

// Ids 1, 3, 4, 5 and 6 between them use the single-object, rectangular, single-primitive,
// single-string and single BinaryArray forms, so each way of storing lengths is compared.
TEST(ArrayShape, AgreesWithTheHeaderForEveryArrayRecord) {
    ByteBuilder b;
    b.header(1).library(2);
    // The next four records are written inline as its elements, so each is also an object the
    // graph can find by id.
    b.u8(16).i32(1).i32(4); // ArraySingleObject of the other arrays
    b.u8(7).i32(3).u8(2).i32(3).i32(2).i32(3).i32(4).u8(0).u8(8); // Int32[2,3,4]
    for (int i = 0; i < 24; ++i) {
        b.i32(i);
    }
    b.u8(15).i32(4).i32(3).u8(9).raw({1, 0, 0, 0, 0, 0, 0, 0}); // Int64[3]
    b.raw({2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0});
    b.u8(17).i32(5).i32(2).null().null();                   // String[2]
    // One null run fills all seven slots, so the slot count must come from the declared length,
    // not from counting records.
    b.u8(7).i32(6).u8(0).i32(1).i32(7).u8(2).u8(14).i32(7); // Object[7]
    b.end();
    const Graph graph = Reader::read(b.bytes);
    for (const std::int32_t id : {1, 3, 4, 5, 6}) {
        const ObjectHandle array = *graph.find(id);
        const ArrayHeader header = graph.array_header(array);
        const Graph::ArrayShape shape = graph.array_shape(array);
        EXPECT_EQ(shape.rank, header.rank) << id;
        EXPECT_EQ(shape.slots, header.slots) << id;
    }
    // The fixed 2 * 3 * 4 = 24 catches both readers agreeing on a wrong number.
    EXPECT_EQ(graph.array_shape(*graph.find(3)).slots, 24u);
    const PrimitiveArrayView longs = graph.primitive_array(*graph.find(4));
    EXPECT_EQ(longs.type, PrimitiveType::Int64);
    EXPECT_EQ(longs.count, 3u);
    EXPECT_EQ(longs.at(2).bits, 3u);
    const PrimitiveArrayView ints = graph.primitive_array(*graph.find(3));
    EXPECT_EQ(ints.type, PrimitiveType::Int32);
    EXPECT_EQ(ints.count, 24u);
}
