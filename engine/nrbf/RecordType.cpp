/*
 * Gives record tags a readable name and decides which bytes count as primitive type tags, keeping
 * no state.
 */
#include "engine/nrbf/RecordType.h"

#include <array>
#include <string_view>

namespace eng::nrbf {

std::string record_type_name(RecordType type) {
    // Indexed by tag: the empty entries for 18 to 20 keep MethodCall at 21 and MethodReturn at 22.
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
    // The bound is tested first, so tag 200 never indexes the table and yields "record type 200".
    if (tag < names.size() && !names[tag].empty()) {
        return std::string(names[tag]);
    }
    return "record type " + std::to_string(tag);
}

bool is_primitive_type(std::uint8_t tag) {
    // Tags 3 and 5 pass here although primitive_size gives 0 for them.
    return tag >= 1 && tag <= 16 && tag != 4;
}

} // namespace eng::nrbf
