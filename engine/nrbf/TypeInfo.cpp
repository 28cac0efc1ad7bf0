/*
 * Decodes a type description from the cursor in two steps, a checked BinaryType byte and then the
 * extra data that kind carries, so calls must follow stream order.
 */
#include "engine/nrbf/TypeInfo.h"

#include <string>

namespace eng::nrbf {

BinaryType TypeInfo::read_binary_type(ByteCursor& in) {
    // Taken before the read, so an error points at the tag itself.
    const std::size_t at = in.offset();
    const std::uint8_t tag = in.u8();
    if (tag > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        in.fail_at(at, "binary type " + std::to_string(tag) + " out of range");
    }
    // The range check leaves only the eight enumerators, which the switch in read_additional
    // covers without a default.
    return static_cast<BinaryType>(tag);
}

PrimitiveType TypeInfo::read_primitive_type(ByteCursor& in) {
    const std::size_t at = in.offset();
    const std::uint8_t tag = in.u8();
    if (!is_primitive_type(tag)) {
        in.fail_at(at, "primitive type " + std::to_string(tag) + " out of range");
    }
    return static_cast<PrimitiveType>(tag);
}

TypeInfo TypeInfo::read_additional(ByteCursor& in, BinaryType type) {
    // Kinds with no extra data return these defaults, so Int32 there carries no meaning.
    TypeInfo info = of(type);
    switch (type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        info.primitive = read_primitive_type(in);
        break;
    case BinaryType::SystemClass:
        info.class_name = in.string();
        break;
    case BinaryType::Class:
        info.class_name = in.string();
        // The name precedes the library id in the stream.
        info.library_id = in.i32();
        break;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
        break;
    }
    return info;
}

} // namespace eng::nrbf
