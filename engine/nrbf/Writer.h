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

// A class record whose layout never changes, encoded once: its record type and every
// byte after the object id (name, member names, types, library id). A codec writes the
// same few classes on every save, and re-encoding their member lists each time was most
// of the encoder's work.
struct ClassLayout {
    RecordType type = RecordType::ClassWithMembersAndTypes;
    std::vector<std::uint8_t> tail;

    static ClassLayout game(std::string_view name, std::span<const MemberInfo> members,
                            std::int32_t library_id);
    static ClassLayout system(std::string_view name, std::span<const MemberInfo> members);
};

// Writes a stream record by record. It decides nothing about ids or order: the caller
// lays the graph out, so a codec can match another writer's bytes exactly. After a class
// record or ClassWithId the caller writes the member values (raw primitives for members
// typed Primitive, records for the rest); after an array record, its elements.
class Writer {
public:
    // `expected` bytes are allocated up front; bigger streams grow the buffer by doubling.
    explicit Writer(std::size_t expected = 1024) : bytes_(std::max<std::size_t>(expected, 16)) {}

    void header(std::int32_t root_id, std::int32_t header_id = -1);
    void library(std::int32_t id, std::string_view name);
    void class_with_members_and_types(std::int32_t id, std::string_view name,
                                      std::span<const MemberInfo> members, std::int32_t library_id);
    void system_class_with_members_and_types(std::int32_t id, std::string_view name,
                                             std::span<const MemberInfo> members);
    // The class record of `layout` for object `id`.
    void class_record(std::int32_t id, const ClassLayout& layout) {
        std::uint8_t* out = extend(5 + layout.tail.size());
        out[0] = static_cast<std::uint8_t>(layout.type);
        put32(out + 1, id);
        std::memcpy(out + 5, layout.tail.data(), layout.tail.size());
    }
    void class_with_id(std::int32_t id, std::int32_t metadata_id) {
        std::uint8_t* out = extend(9);
        out[0] = static_cast<std::uint8_t>(RecordType::ClassWithId);
        put32(out + 1, id);
        put32(out + 5, metadata_id);
    }
    void object_string(std::int32_t id, std::string_view text);
    // A rank-1 BinaryArray of `length` elements of `element` type.
    void binary_array(std::int32_t id, std::int32_t length, const TypeInfo& element);
    void array_single_primitive(std::int32_t id, PrimitiveType type, std::int32_t length);
    void array_single_primitive(std::int32_t id, std::span<const std::int32_t> values);
    void member_reference(std::int32_t id) {
        std::uint8_t* out = extend(5);
        out[0] = static_cast<std::uint8_t>(RecordType::MemberReference);
        put32(out + 1, id);
    }
    void object_null() { record(RecordType::ObjectNull); }
    // `count` null slots the way the standard writer does: ObjectNull for one,
    // ObjectNullMultiple256 up to 255, ObjectNullMultiple beyond. Nothing for zero.
    void null_run(std::int32_t count);
    void message_end();

    // Raw values, for members typed Primitive and primitive array elements.
    void int32(std::int32_t value) { put32(extend(4), value); }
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

    // Bytes encoded beforehand (a block of records that never changes).
    void raw(std::span<const std::uint8_t> bytes) {
        if (!bytes.empty()) {
            std::memcpy(extend(bytes.size()), bytes.data(), bytes.size());
        }
    }

    std::span<const std::uint8_t> bytes() const { return {bytes_.data(), used_}; }
    std::vector<std::uint8_t> take() {
        bytes_.resize(used_);
        used_ = 0;
        return std::move(bytes_);
    }

private:
    void record(RecordType type) { u8(static_cast<std::uint8_t>(type)); }
    static void put32(std::uint8_t* out, std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) { // one store on little-endian machines
            out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
    }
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
