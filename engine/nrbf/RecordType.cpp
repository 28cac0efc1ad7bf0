#include "engine/nrbf/RecordType.h"

#include <array>
#include <string_view>

namespace eng::nrbf {

std::string record_type_name(RecordType type) {
    static constexpr std::array<std::string_view, 23> names = {
        "SerializationHeader",
        "ClassWithId",
        "SystemClassWithMembers",
        "ClassWithMembers",
        "SystemClassWithMembersAndTypes",
        "ClassWithMembersAndTypes",
        "BinaryObjectString",
        "BinaryArray",
        "MemberPrimitiveTyped",
        "MemberReference",
        "ObjectNull",
        "MessageEnd",
        "BinaryLibrary",
        "ObjectNullMultiple256",
        "ObjectNullMultiple",
        "ArraySinglePrimitive",
        "ArraySingleObject",
        "ArraySingleString",
        "",
        "",
        "",
        "MethodCall",
        "MethodReturn",
    };
    const auto tag = static_cast<std::size_t>(type);
    if (tag < names.size() && !names[tag].empty()) {
        return std::string(names[tag]);
    }
    return "record type " + std::to_string(tag);
}

bool is_primitive_type(std::uint8_t tag) {
    return tag >= 1 && tag <= 16 && tag != 4;
}

std::size_t primitive_size(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
        return 0;
    }
    return 0;
}

} // namespace eng::nrbf
