#pragma once
#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/TypeInfo.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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
    // A save record fits in the first block; bigger streams grow it by doubling.
    Writer() : bytes_(1024) {}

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
    void int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        std::uint8_t* out = extend(4);
        for (int i = 0; i < 4; ++i) {
            out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
    }
    void single(float value) { int32(std::bit_cast<std::int32_t>(value)); }
    void boolean(bool value) { u8(value ? 1 : 0); }
    void u8(std::uint8_t value) { *extend(1) = value; }
    // A 7-bit length-prefixed UTF-8 string.
    void string(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        std::uint8_t* out = extend(5 + text.size()); // the longest prefix, trimmed below
        std::size_t prefix = 0;
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7Fu);
            length >>= 7;
            out[prefix++] = length != 0 ? static_cast<std::uint8_t>(low | 0x80u) : low;
        } while (length != 0);
        if (!text.empty()) {
            std::memcpy(out + prefix, text.data(), text.size());
        }
        used_ -= 5 - prefix;
    }

    std::span<const std::uint8_t> bytes() const { return {bytes_.data(), used_}; }
    std::vector<std::uint8_t> take() {
        bytes_.resize(used_);
        used_ = 0;
        return std::move(bytes_);
    }

private:
    void record(RecordType type) { u8(static_cast<std::uint8_t>(type)); }
    // Extends the stream by `count` bytes the caller fills in. The buffer is kept larger
    // than the stream (`used_` bytes of it), so most writes are a bounds check and stores.
    std::uint8_t* extend(std::size_t count) {
        if (count > bytes_.size() - used_) [[unlikely]] {
            bytes_.resize(std::max(2 * bytes_.size(), used_ + count));
        }
        std::uint8_t* out = bytes_.data() + used_;
        used_ += count;
        return out;
    }
    void members(std::span<const MemberInfo> members);

    std::vector<std::uint8_t> bytes_;
    std::size_t used_ = 0;
};

} // namespace eng::nrbf
