/*
 * Answers queries about a decoded stream from compact records that hold positions instead of
 * copies. A handle indexes objects_; the record found there leads into the input bytes, into
 * values_, or through classes_ to the class record. Accessors that need a certain kind of object
 * check it first and throw std::logic_error on a mismatch. Text and primitive data come back as
 * views of the input, and array headers are decoded again on each request.
 */
#include "engine/nrbf/Graph.h"

#include "engine/nrbf/Primitive.h"

#include <stdexcept>

namespace eng::nrbf {

bool ElementCursor::next(Value& out) {
    if (at_ >= end_) {
        return false;
    }
    // The read also moves at_ past the value, which is what brings the walk to end_.
    graph_->values_.read(at_, graph_->objects_, out);
    return true;
}

Value PrimitiveArrayView::at(std::uint32_t index) const {
    const std::size_t size = primitive_size(type);
    // A size of 0 marks a type without a fixed element size, where an index cannot be turned into
    // an offset.
    if (size == 0 || index >= count) {
        throw std::out_of_range("primitive array element");
    }
    ByteCursor in(raw);
    // With 4-byte elements, index 3 starts at byte 12 of raw.
    in.seek(index * size);
    return read_primitive(in, type);
}

std::optional<ObjectHandle> Graph::find(std::int32_t id) const {
    const auto index = ids_.find(id, objects_);
    // Libraries share the id map with objects, so an id can lead to one; library_name() makes the
    // opposite test.
    if (!index || objects_[*index].kind() == ObjectKind::Library) {
        return std::nullopt;
    }
    return ObjectHandle{*index};
}

RecordType Graph::record_type(ObjectHandle object) const {
    return static_cast<RecordType>(input_[record_offset(object)]);
}

std::size_t Graph::record_offset(ObjectHandle object) const {
    const ObjectRecord& r = record(object);
    // place() means two things: for a class object it is an index into classes_, for other kinds
    // the offset of the record in the input.
    return r.kind() == ObjectKind::Class ? classes_[r.place()].record_offset : r.place();
}

std::string_view Graph::input_text(std::uint32_t begin, std::uint32_t end) const {
    return {reinterpret_cast<const char*>(input_.data()) + begin, end - begin};
}

void Graph::fail_not_class() {
    throw std::logic_error("not a class object");
}

std::string_view Graph::class_name(ObjectHandle object) const {
    ByteCursor in(input_);
    in.seek(meta(object).record_offset + 5); // past the record type and the object id
    return in.checked_string();
}

std::uint32_t Graph::class_index(ObjectHandle object) const {
    meta(object); // throws for anything but a class object
    return record(object).place();
}

std::int32_t Graph::library_id(ObjectHandle object) const {
    return meta(object).library_id;
}

std::optional<std::string_view> Graph::library_name(std::int32_t library_id) const {
    const auto index = ids_.find(library_id, objects_);
    if (!index || objects_[*index].kind() != ObjectKind::Library) {
        return std::nullopt;
    }
    return input_text(objects_[*index].begin, objects_[*index].end);
}

std::string_view Graph::text(ObjectHandle string) const {
    const ObjectRecord& r = record(string);
    if (r.kind() != ObjectKind::String) {
        throw std::logic_error("not a string object");
    }
    return input_text(r.begin, r.end);
}

ArrayHeader Graph::array_header(ObjectHandle array) const {
    const ObjectRecord& r = record(array);
    if (r.kind() != ObjectKind::PrimitiveArray && r.kind() != ObjectKind::ObjectArray) {
        throw std::logic_error("not an array object");
    }
    ByteCursor in(input_);
    // Skips the record-type byte, since ArrayHeader::read expects the cursor on the object id.
    in.seek(r.place() + 1);
    return ArrayHeader::read(in, static_cast<RecordType>(input_[r.place()]));
}

Graph::ArrayShape Graph::array_shape(ObjectHandle array) const {
    const ObjectRecord& r = record(array);
    if (r.kind() != ObjectKind::PrimitiveArray && r.kind() != ObjectKind::ObjectArray) {
        throw std::logic_error("not an array object");
    }
    // The reader checked the record: its lengths are in the input, not negative, and
    // their product is below 2^31.
    const std::uint8_t* at = input_.data() + r.place();
    if (static_cast<RecordType>(at[0]) != RecordType::BinaryArray) {
        return {1, load_le32(at + 5)}; // type, id, length
    }
    const auto rank = static_cast<std::int32_t>(load_le32(at + 6)); // type, id, array type
    std::uint32_t slots = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
        // Lengths start at byte 10, after type (1), id (4), array type (1) and rank (4). Rank 2
        // with lengths 3 and 4 reads bytes 10 and 14 and gives 12 slots.
        slots *= load_le32(at + 10 + 4 * static_cast<std::size_t>(i));
    }
    return {rank, slots};
}

ElementCursor Graph::elements(ObjectHandle object_array) const {
    const ObjectRecord& r = record(object_array);
    if (r.kind() != ObjectKind::ObjectArray) {
        throw std::logic_error("not an object array");
    }
    // For object arrays begin and end are positions in values_, not offsets in the input as they
    // are for strings and primitive arrays.
    return ElementCursor(*this, r.begin, r.end);
}

PrimitiveArrayView Graph::primitive_array(ObjectHandle primitive_array) const {
    const ObjectRecord& r = record(primitive_array);
    if (r.kind() != ObjectKind::PrimitiveArray) {
        throw std::logic_error("not a primitive array");
    }
    const auto raw = input_.subspan(r.begin, r.end - r.begin);
    const std::uint8_t* at = input_.data() + r.place();
    if (static_cast<RecordType>(at[0]) == RecordType::ArraySinglePrimitive) {
        // type, id, length, then the primitive type: nothing else to decode
        return {static_cast<PrimitiveType>(at[9]), load_le32(at + 5), raw};
    }
    // A BinaryArray stores its element type after the lengths, so its position depends on the rank
    // and the whole header is decoded.
    const ArrayHeader header = array_header(primitive_array);
    return {header.element.primitive, header.slots, raw};
}

} // namespace eng::nrbf
