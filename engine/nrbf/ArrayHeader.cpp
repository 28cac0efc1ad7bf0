/*
 * Decodes the fixed part of the array records into one ArrayHeader, checking each length and the
 * rank before they are used. The ArraySingle* records hold just a length and, for primitives, a
 * type byte; BinaryArray spells out shape, rank, lengths and element type.
 */
#include "engine/nrbf/ArrayHeader.h"

#include <cstdint>
#include <string>

namespace eng::nrbf {

namespace {

std::int32_t read_length(ByteCursor& in) {
    // Taken before the read moves the cursor, so the error names the length's first byte.
    const std::size_t at = in.offset();
    const std::int32_t length = in.i32();
    if (length < 0) {
        in.fail_at(at, "negative array length " + std::to_string(length));
    }
    return length;
}

void read_binary_array(ByteCursor& in, ArrayHeader& header) {
    const std::size_t shape_at = in.offset();
    const std::uint8_t shape = in.u8();
    if (shape >= static_cast<std::uint8_t>(BinaryArrayType::SingleOffset)) {
        // Offset arrays (non-zero lower bounds) carry no data any writer of ours produces.
        in.fail_at(shape_at, "unsupported array type " + std::to_string(shape));
    }
    header.shape = static_cast<BinaryArrayType>(shape);
    const std::size_t rank_at = in.offset();
    header.rank = in.i32();
    const bool rectangular = header.shape == BinaryArrayType::Rectangular;
    // Checked before the loop, which uses the rank to index lengths, an array of max_rank entries.
    if (header.rank < 1 || header.rank > ArrayHeader::max_rank ||
        (!rectangular && header.rank != 1)) {
        in.fail_at(rank_at, "array rank " + std::to_string(header.rank) + " out of range");
    }
    std::int64_t slots = 1;
    for (std::int32_t i = 0; i < header.rank; ++i) {
        const std::size_t at = in.offset();
        const std::int32_t length = read_length(in);
        header.lengths[static_cast<std::size_t>(i)] = length;
        slots *= length; // both factors below 2^31, so this never overflows 64 bits
        // Checked after each dimension, so lengths 70000, 70000, 0 fail at the second one
        // (4,900,000,000) although the full product is zero.
        if (slots > INT32_MAX) {
            in.fail_at(at, "array has more than 2^31-1 elements");
        }
    }
    header.slots = static_cast<std::uint32_t>(slots);
    // The inner call runs first and consumes the element's type byte; the details that depend on
    // it follow in the stream.
    header.element = TypeInfo::read_additional(in, TypeInfo::read_binary_type(in));
}

} // namespace

ArrayHeader ArrayHeader::read(ByteCursor& in, RecordType type) {
    ArrayHeader header;
    header.id = in.i32();
    if (type == RecordType::BinaryArray) {
        read_binary_array(in, header);
        return header;
    }
    // Shape and rank keep their defaults, Single and 1, because these records do not store them.
    header.lengths[0] = read_length(in);
    header.slots = static_cast<std::uint32_t>(header.lengths[0]);
    if (type == RecordType::ArraySinglePrimitive) {
        header.element = TypeInfo::primitive_of(TypeInfo::read_primitive_type(in));
    } else if (type == RecordType::ArraySingleString) {
        header.element = TypeInfo::of(BinaryType::String);
    } else {
        header.element = TypeInfo::of(BinaryType::Object);
    }
    return header;
}

} // namespace eng::nrbf
