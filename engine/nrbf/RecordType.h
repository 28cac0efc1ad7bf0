#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng::nrbf {

// The record kinds of the object-graph stream, by their one-byte tag.
enum class RecordType : std::uint8_t {
    SerializationHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member's (or an array element's) type is described.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Tag 4 is unused by the format; 17 (Null) and 18 (String) never describe a value here.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// "ClassWithId", or "record type 19" for a tag the format does not define.
std::string record_type_name(RecordType type);
bool is_primitive_type(std::uint8_t tag);
// Bytes one value takes in the stream; 0 for the variable-length Char and Decimal (and for
// a tag that is not a primitive type).
inline std::size_t primitive_size(PrimitiveType type) {
    // Static: a plain local table is rebuilt on the stack at every call, and the byte
    // looked up in it then waits for those wide stores to land.
    static constexpr std::uint8_t sizes[17] = {0, 1, 1, 0, 0, 0, 8, 2, 4, 8, 1, 4, 8, 8, 2, 4, 8};
    const auto tag = static_cast<std::size_t>(type);
    return tag < sizeof sizes ? sizes[tag] : 0;
}

} // namespace eng::nrbf
