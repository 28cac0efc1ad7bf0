/*
 * Appends tagged entries to one byte buffer and works out how long an entry is when reading back.
 * The add methods share last_null_: the null ones point it at their entry and the others reset it,
 * so a merging run can rewrite the entry at the end of the buffer in place.
 */
#include "engine/nrbf/ValueStore.h"

#include "engine/nrbf/ByteCursor.h"
#include "engine/nrbf/Utf8.h"

namespace eng::nrbf {

void ValueStore::put32(std::uint32_t value) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + 4);
    const std::uint8_t le[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    std::memcpy(bytes_.data() + at, le, 4);
}

std::uint32_t ValueStore::get32(std::size_t at) const {
    return load_le32(bytes_.data() + at);
}

void ValueStore::add_primitive(const Value& value) {
    last_null_ = SIZE_MAX;
    bytes_.push_back(static_cast<std::uint8_t>(value.type));
    if (value.type == PrimitiveType::Char) {
        // No length is stored: the lead byte tells it on reading, so the text must be exactly one
        // well-formed sequence or later entries are misread.
        bytes_.insert(bytes_.end(), value.text.begin(), value.text.end());
    } else if (value.type == PrimitiveType::Decimal) {
        bytes_.push_back(static_cast<std::uint8_t>(value.text.size())); // at most 64
        bytes_.insert(bytes_.end(), value.text.begin(), value.text.end());
    } else {
        for (std::size_t i = 0; i < primitive_size(value.type); ++i) {
            // Low byte first, dropping the sign extension above the type's size; an Int16 of -2 is
            // kept as FE FF and read() extends it again.
            bytes_.push_back(static_cast<std::uint8_t>(value.bits >> (8 * i)));
        }
    }
}

void ValueStore::add_null() {
    last_null_ = bytes_.size();
    bytes_.push_back(value_tag::null);
}

void ValueStore::add_null_run(std::uint32_t count, bool merge) {
    if (merge && last_null_ != SIZE_MAX) {
        if (bytes_[last_null_] == value_tag::null) {
            // The null is the last entry, so put32 lands its count right behind the changed tag. A
            // null merged with a run of 3 becomes a run of 1, then of 4.
            bytes_[last_null_] = value_tag::null_run;
            put32(1);
        }
        const std::uint32_t total = get32(last_null_ + 1) + count; // slots stay below 2^31
        // Cut back to the tag so that the new total replaces the old count.
        bytes_.resize(last_null_ + 1);
        put32(total);
        return;
    }
    if (count == 1) {
        add_null();
        return;
    }
    last_null_ = bytes_.size();
    bytes_.push_back(value_tag::null_run);
    put32(count);
}

void ValueStore::add_reference(Expect expect, std::int32_t id) {
    last_null_ = SIZE_MAX;
    // Gives tags 34 to 37; payload_size accepts just these four, and a larger Expect would run
    // towards inline_object at 40.
    bytes_.push_back(static_cast<std::uint8_t>(value_tag::reference + static_cast<int>(expect)));
    put32(static_cast<std::uint32_t>(id));
}

void ValueStore::add_inline(std::uint32_t object_index) {
    last_null_ = SIZE_MAX;
    bytes_.push_back(value_tag::inline_object);
    put32(object_index);
}

std::size_t ValueStore::payload_size(std::size_t at) const {
    const std::uint8_t tag = bytes_[at];
    switch (tag) {
    case value_tag::null:
        return 0;
    case value_tag::null_run:
    case value_tag::inline_object:
        // For an inline object this covers its index, not the values that follow.
        return 4;
    case static_cast<std::uint8_t>(PrimitiveType::Char):
        return utf8_sequence_length(std::span(bytes_).subspan(at + 1));
    case static_cast<std::uint8_t>(PrimitiveType::Decimal):
        return 1u + bytes_[at + 1];
    default:
        break;
    }
    if (tag >= value_tag::reference && tag < value_tag::reference + 4) {
        return 4;
    }
    return primitive_size(static_cast<PrimitiveType>(tag));
}

// The returned text points into bytes_, so it dangles once the store grows.
Value ValueStore::read_text(std::size_t& at) const {
    const std::size_t payload = payload_size(at);
    const char* text = reinterpret_cast<const char*>(bytes_.data() + at + 1);
    Value value;
    value.kind = Value::Kind::Primitive;
    value.type = static_cast<PrimitiveType>(bytes_[at]);
    // A Decimal's payload includes its length byte: "1.5" has payload 4, and `at` moves by 5.
    at += 1 + payload;
    if (value.type == PrimitiveType::Char) {
        value.text = {text, payload};
    } else {
        value.text = {text + 1, payload - 1}; // past the length byte
    }
    return value;
}

} // namespace eng::nrbf
