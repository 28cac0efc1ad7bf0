/*
 * Encodes each kind of record as a type byte followed by its fields, appended to one growing
 * buffer. Class layouts are made by running the same record methods on a scratch Writer and
 * keeping the part that doesn't depend on the object id, which class_record later copies behind a
 * real one. Array and class methods write the description alone, and the caller must follow with
 * the matching values.
 */
#include "engine/nrbf/Writer.h"

namespace eng::nrbf {

namespace {
// The bytes after the record type and object id of what `write` wrote.
template <class Write> ClassLayout layout_of(RecordType type, Write&& write) {
    Writer out(256);
    write(out);
    // One type byte and a four-byte id are cut off, so the 0 that the callers pass as id never
    // reaches a layout.
    const auto bytes = out.bytes().subspan(5);
    // Copied because `bytes` views the buffer of `out`, which dies on return.
    return {type, {bytes.begin(), bytes.end()}};
}
} // namespace

ClassLayout ClassLayout::game(std::string_view name, std::span<const MemberInfo> members,
                              std::int32_t library_id) {
    return layout_of(RecordType::ClassWithMembersAndTypes, [&](Writer& out) {
        out.class_with_members_and_types(0, name, members, library_id);
    });
}

ClassLayout ClassLayout::system(std::string_view name, std::span<const MemberInfo> members) {
    return layout_of(RecordType::SystemClassWithMembersAndTypes, [&](Writer& out) {
        out.system_class_with_members_and_types(0, name, members);
    });
}

void Writer::header(std::int32_t root_id, std::int32_t header_id) {
    record(RecordType::SerializationHeader);
    int32(root_id);
    int32(header_id);
    int32(1); // version 1.0
    int32(0);
}

void Writer::library(std::int32_t id, std::string_view name) {
    record(RecordType::BinaryLibrary);
    int32(id);
    string(name);
}

// Member names, then every BinaryType, then every additional type information.
void Writer::members(std::span<const MemberInfo> list) {
    // The count covers all three lists below; they must keep the same member order, since entries
    // are matched by position.
    int32(static_cast<std::int32_t>(list.size()));
    for (const MemberInfo& member : list) {
        string(member.name);
    }
    for (const MemberInfo& member : list) {
        u8(static_cast<std::uint8_t>(member.type.type));
    }
    for (const MemberInfo& member : list) {
        switch (member.type.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            u8(static_cast<std::uint8_t>(member.type.primitive));
            break;
        case BinaryType::SystemClass:
            string(member.type.class_name);
            break;
        case BinaryType::Class:
            string(member.type.class_name);
            int32(member.type.library_id);
            break;
        // The remaining types are fully described by their BinaryType byte and add nothing here;
        // an extra byte would shift all that follows.
        default:
            break;
        }
    }
}

void Writer::class_with_members_and_types(std::int32_t id, std::string_view name,
                                          std::span<const MemberInfo> list,
                                          std::int32_t library_id) {
    record(RecordType::ClassWithMembersAndTypes);
    int32(id);
    string(name);
    members(list);
    // Comes after the whole member list and should match an id given to library(). The system
    // variant has no such field.
    int32(library_id);
}

void Writer::system_class_with_members_and_types(std::int32_t id, std::string_view name,
                                                 std::span<const MemberInfo> list) {
    record(RecordType::SystemClassWithMembersAndTypes);
    int32(id);
    string(name);
    members(list);
}

void Writer::object_string(std::int32_t id, std::string_view text) {
    record(RecordType::BinaryObjectString);
    int32(id);
    string(text);
}

// Writes no elements. Those that follow must fill exactly `length` slots, where a null run counts
// for all its slots: length 5 can be two references and null_run(3).
void Writer::binary_array(std::int32_t id, std::int32_t length, const TypeInfo& element) {
    record(RecordType::BinaryArray);
    int32(id);
    u8(static_cast<std::uint8_t>(BinaryArrayType::Single));
    int32(1); // rank
    int32(length);
    u8(static_cast<std::uint8_t>(element.type));
    // Same extra type information as in members(), here for the single element type; the two
    // switches must agree.
    switch (element.type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        u8(static_cast<std::uint8_t>(element.primitive));
        break;
    case BinaryType::SystemClass:
        string(element.class_name);
        break;
    case BinaryType::Class:
        string(element.class_name);
        int32(element.library_id);
        break;
    default:
        break;
    }
}

void Writer::array_single_primitive(std::int32_t id, PrimitiveType type, std::int32_t length) {
    record(RecordType::ArraySinglePrimitive);
    int32(id);
    int32(length);
    u8(static_cast<std::uint8_t>(type));
}

void Writer::array_single_primitive(std::int32_t id, std::span<const std::int32_t> values) {
    // The elements follow as bare four-byte values with no record type of their own, so three
    // values take 10 bytes of header and 12 of data.
    array_single_primitive(id, PrimitiveType::Int32, static_cast<std::int32_t>(values.size()));
    for (const std::int32_t value : values) {
        int32(value);
    }
}

void Writer::null_run(std::int32_t count) {
    // Also keeps a negative count from reaching the casts below.
    if (count <= 0) {
        return;
    }
    if (count == 1) {
        object_null();
    } else if (count <= 255) {
        // The count must fit one byte: 255 nulls take two bytes here, while 256 need the five-byte
        // form.
        record(RecordType::ObjectNullMultiple256);
        u8(static_cast<std::uint8_t>(count));
    } else {
        record(RecordType::ObjectNullMultiple);
        int32(count);
    }
}

void Writer::message_end() {
    record(RecordType::MessageEnd);
}

} // namespace eng::nrbf
