#pragma once
#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/TypeInfo.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace eng::nrbf {

struct MemberInfo {
    std::string_view name;
    TypeInfo type;
};

// Writes a stream record by record. It decides nothing about ids or order: the caller
// lays the graph out, so a codec can match another writer's bytes exactly. After a class
// record or ClassWithId the caller writes the member values (raw primitives for members
// typed Primitive, records for the rest); after an array record, its elements.
class Writer {
public:
    void header(std::int32_t root_id, std::int32_t header_id = -1);
    void library(std::int32_t id, std::string_view name);
    void class_with_members_and_types(std::int32_t id, std::string_view name,
                                      std::span<const MemberInfo> members, std::int32_t library_id);
    void system_class_with_members_and_types(std::int32_t id, std::string_view name,
                                             std::span<const MemberInfo> members);
    void class_with_id(std::int32_t id, std::int32_t metadata_id);
    void object_string(std::int32_t id, std::string_view text);
    // A rank-1 BinaryArray of `length` elements of `element` type.
    void binary_array(std::int32_t id, std::int32_t length, const TypeInfo& element);
    void array_single_primitive(std::int32_t id, PrimitiveType type, std::int32_t length);
    void array_single_primitive(std::int32_t id, std::span<const std::int32_t> values);
    void member_reference(std::int32_t id);
    void object_null();
    // `count` null slots the way the standard writer does: ObjectNull for one,
    // ObjectNullMultiple256 up to 255, ObjectNullMultiple beyond. Nothing for zero.
    void null_run(std::int32_t count);
    void message_end();

    // Raw values, for members typed Primitive and primitive array elements.
    void int32(std::int32_t value);
    void single(float value);
    void boolean(bool value) { u8(value ? 1 : 0); }
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    // A 7-bit length-prefixed UTF-8 string.
    void string(std::string_view text);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    void record(RecordType type) { u8(static_cast<std::uint8_t>(type)); }
    void members(std::span<const MemberInfo> members);

    std::vector<std::uint8_t> bytes_;
};

} // namespace eng::nrbf
