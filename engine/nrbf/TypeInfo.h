#pragma once
#include "engine/nrbf/ByteCursor.h"
#include "engine/nrbf/RecordType.h"

#include <cstdint>
#include <string_view>

namespace eng::nrbf {

// A member's or array element's type: the BinaryType and its additional information
// (the primitive type, or the class name and, for Class, its library id).
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string_view class_name;
    std::int32_t library_id = 0;

    static TypeInfo primitive_of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
    static TypeInfo primitive_array_of(PrimitiveType p) {
        return {BinaryType::PrimitiveArray, p, {}, 0};
    }
    static TypeInfo system_class(std::string_view name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, name, 0};
    }
    static TypeInfo game_class(std::string_view name, std::int32_t library) {
        return {BinaryType::Class, PrimitiveType::Int32, name, library};
    }
    static TypeInfo of(BinaryType t) { return {t, PrimitiveType::Int32, {}, 0}; }

    // Reads one BinaryType byte (range-checked before use).
    static BinaryType read_binary_type(ByteCursor& in);
    // Reads the additional information that follows for `type`.
    static TypeInfo read_additional(ByteCursor& in, BinaryType type);
    static PrimitiveType read_primitive_type(ByteCursor& in);
};

} // namespace eng::nrbf
