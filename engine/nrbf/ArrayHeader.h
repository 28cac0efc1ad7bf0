#pragma once
#include "engine/nrbf/ByteCursor.h"
#include "engine/nrbf/TypeInfo.h"

#include <array>
#include <cstdint>

namespace eng::nrbf {

// The fixed part of an array record (BinaryArray or one of the ArraySingle* records),
// read after its record-type byte. Lengths and rank are range-checked here; nothing is
// allocated from them.
struct ArrayHeader {
    static constexpr std::int32_t max_rank = 32;

    std::int32_t id = 0;
    BinaryArrayType shape = BinaryArrayType::Single;
    std::int32_t rank = 1;
    std::array<std::int32_t, max_rank> lengths{};
    TypeInfo element;
    std::uint32_t slots = 0; // product of the lengths, at most 2^31-1

    static ArrayHeader read(ByteCursor& in, RecordType type);
};

} // namespace eng::nrbf
