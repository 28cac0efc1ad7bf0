#pragma once
#include "engine/nrbf/RecordType.h"

#include <cstdint>
#include <string_view>

namespace eng::nrbf {

// One member value or array element of a decoded stream.
//  - Null: ObjectNull; NullRun: a run of `null_count` null array slots (never expanded);
//  - Primitive: `bits` holds the value (signed types sign-extended, floats as their bit
//    pattern, DateTime and TimeSpan as their raw 64-bit ticks); Char and Decimal are `text`
//    (UTF-8 and the decimal's invariant text);
//  - Object: the object `object_id`, written inline or by MemberReference alike.
struct Value {
    enum class Kind : std::uint8_t { Null, NullRun, Primitive, Object };

    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Boolean;
    std::uint64_t bits = 0;
    std::string_view text;
    std::uint32_t null_count = 0;
    std::int32_t object_id = 0;

    bool is(PrimitiveType wanted) const { return kind == Kind::Primitive && type == wanted; }
    // Any non-zero byte is true.
    bool as_bool() const { return bits != 0; }
    std::int32_t as_int32() const { return static_cast<std::int32_t>(bits); }
    std::int64_t as_int64() const { return static_cast<std::int64_t>(bits); }
    float as_single() const;
    double as_double() const;
};

} // namespace eng::nrbf
