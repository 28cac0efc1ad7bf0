#pragma once
#include "engine/nrbf/ByteCursor.h"
#include "engine/nrbf/ObjectRecord.h"
#include "engine/nrbf/Value.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace eng::nrbf {

// What a referenced object must be, as the member's or array's declared type demands. A
// member typed as a class may hold an array too (a list's `_items` is typed "PlayerCar[]").
enum class Expect : std::uint8_t { Any, String, Class, Array };

// Bytes appended to the store are written right after the store grows over them, so growing
// need not zero them first (a plain vector's resize does, for every value of every decode).
template <class T> struct UninitializedAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = UninitializedAllocator<U>; };
    using std::allocator<T>::allocator;
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// The member values and array elements of a decoded stream, packed as a tag byte and a
// payload no longer than the stream's own (so memory stays proportional to the file):
// primitive values keep their stream bytes, a null run is one entry however long, a
// reference keeps the target id (the reader checks it against the object table at the end,
// from its own list of reference records). An object written inline leaves an entry naming
// it; its own values follow it directly, so a reader of the outer object skips over them.
class ValueStore {
public:
    std::size_t size() const { return bytes_.size(); }
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }

    void add_primitive(const Value& value);
    // A fixed-size primitive from its stream bytes (primitive_size(type) of them: 1, 2, 4
    // or 8, each copied as one fixed-size load and store).
    void add_fixed(PrimitiveType type, const std::uint8_t* raw, std::size_t size) {
        last_null_ = SIZE_MAX;
        const std::size_t at = bytes_.size();
        bytes_.resize(at + 1 + size);
        std::uint8_t* out = bytes_.data() + at;
        out[0] = static_cast<std::uint8_t>(type);
        switch (size) {
        case 1:
            out[1] = raw[0];
            break;
        case 2:
            std::memcpy(out + 1, raw, 2);
            break;
        case 4:
            std::memcpy(out + 1, raw, 4);
            break;
        default:
            std::memcpy(out + 1, raw, 8);
            break;
        }
    }
    // Room for `count` more bytes of entries, which the caller fills at once with fixed-size
    // primitives (a tag byte, then the value's stream bytes, as add_fixed writes them).
    std::uint8_t* extend_fixed(std::size_t count) {
        last_null_ = SIZE_MAX;
        const std::size_t at = bytes_.size();
        bytes_.resize(at + count);
        return bytes_.data() + at;
    }
    // Cuts the last `count` bytes, room that extend_fixed gave and nothing was kept in.
    void drop(std::size_t count) { bytes_.resize(bytes_.size() - count); }
    void add_null();
    // Adds `count` null array slots; with `merge` they join the null entry that ends the
    // store (the caller knows it belongs to the same array).
    void add_null_run(std::uint32_t count, bool merge);
    void add_reference(Expect expect, std::int32_t id);
    void add_inline(std::uint32_t object_index);

    // Decodes the entry at `at` and moves `at` past it (and past an inline object's values).
    // Inline: the member walk of every decode goes through here, and its common entries
    // (fixed-size primitives, nulls, references) take a few instructions.
    Value read(std::size_t& at, std::span<const ObjectRecord> objects) const {
        Value value;
        read(at, objects, value);
        return value;
    }
    // The same into a Value the caller holds: filling it field by field where it lives
    // avoids copying a freshly stored Value, whose wide loads the narrow stores cannot
    // forward (a stall of some dozen cycles per member).
    void read(std::size_t& at, std::span<const ObjectRecord> objects, Value& value) const;

    // The entry at `at` when it is a fixed-size primitive of `type`: its bits as read()
    // would give them, `at` moved past it. False, `at` unmoved, for any other entry. A
    // reader that knows a member's type takes its value without building a Value.
    bool read_fixed(std::size_t& at, PrimitiveType type, std::uint64_t& bits) const {
        if (bytes_[at] != static_cast<std::uint8_t>(type)) {
            return false;
        }
        const std::uint8_t* payload = bytes_.data() + at + 1;
        switch (type) {
        case PrimitiveType::Int32:
            bits = static_cast<std::uint64_t>(static_cast<std::int32_t>(load_le32(payload)));
            at += 5;
            return true;
        case PrimitiveType::Single:
            bits = load_le32(payload);
            at += 5;
            return true;
        case PrimitiveType::Boolean:
            bits = payload[0];
            at += 2;
            return true;
        default: // other types go through read()
            return false;
        }
    }

private:
    Value read_text(std::size_t& at) const; // a Char or Decimal entry
    std::size_t payload_size(std::size_t at) const;
    void put32(std::uint32_t value);
    std::uint32_t get32(std::size_t at) const;

    std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>> bytes_;
    std::size_t last_null_ = SIZE_MAX; // offset of the null entry that ends the store, if any
};

namespace value_tag {
inline constexpr std::uint8_t null = 32;
inline constexpr std::uint8_t null_run = 33;
inline constexpr std::uint8_t reference = 34; // + Expect
inline constexpr std::uint8_t inline_object = 40;
} // namespace value_tag

inline void ValueStore::read(std::size_t& at, std::span<const ObjectRecord> objects,
                             Value& value) const {
    const std::uint8_t tag = bytes_[at];
    const std::uint8_t* payload = bytes_.data() + at + 1;
    value = Value{};
    if (tag < value_tag::null) {
        const auto type = static_cast<PrimitiveType>(tag);
        const std::size_t size = primitive_size(type);
        if (size == 0) {
            value = read_text(at);
            return;
        }
        at += 1 + size;
        value.kind = Value::Kind::Primitive;
        value.type = type;
        switch (size) {
        case 1:
            value.bits = payload[0];
            break;
        case 2:
            value.bits = static_cast<std::uint64_t>(payload[0]) | std::uint64_t{payload[1]} << 8;
            break;
        case 4:
            value.bits = load_le32(payload);
            break;
        default:
            value.bits = load_le64(payload);
            return; // 64 bits: nothing to extend
        }
        const bool is_signed = type == PrimitiveType::SByte || type == PrimitiveType::Int16 ||
                               type == PrimitiveType::Int32;
        if (is_signed) { // size is 1, 2 or 4 here, so the shift is below 64
            const auto shift = static_cast<unsigned>(64 - 8 * size);
            value.bits =
                static_cast<std::uint64_t>(static_cast<std::int64_t>(value.bits << shift) >> shift);
        }
        return;
    }
    switch (tag) {
    case value_tag::null:
        at += 1;
        value.null_count = 1;
        return;
    case value_tag::null_run:
        at += 5;
        value.kind = Value::Kind::NullRun;
        value.null_count = load_le32(payload);
        return;
    case value_tag::inline_object: {
        at += 5;
        const ObjectRecord& object = objects[load_le32(payload)];
        value.kind = Value::Kind::Object;
        value.object_id = object.id;
        if (object.kind() == ObjectKind::Class || object.kind() == ObjectKind::ObjectArray) {
            at = object.end; // its own values sit right behind this entry
        }
        return;
    }
    default: // a reference
        at += 5;
        value.kind = Value::Kind::Object;
        value.object_id = static_cast<std::int32_t>(load_le32(payload));
        return;
    }
}

} // namespace eng::nrbf
