#pragma once
#include "engine/nrbf/ArrayHeader.h"
#include "engine/nrbf/ByteCursor.h"
#include "engine/nrbf/IdMap.h"
#include "engine/nrbf/ObjectRecord.h"
#include "engine/nrbf/Value.h"
#include "engine/nrbf/ValueStore.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace eng::nrbf {

class Graph;

struct ObjectHandle {
    std::uint32_t index = 0;
};

struct Member {
    std::string_view name;
    Value value;
};

// Walks a class object's members in stream order.
class MemberCursor {
public:
    bool next(Member& out);
    // The next member's value alone, for a caller that knows the names already (from
    // Graph::class_index and a match made once per class); throws past the last member.
    // A cursor walks by one or the other, never both. Returned rather than assigned: a
    // Value copied right after its fields were stored stalls the load (its pieces cannot
    // be forwarded to one wide load), which showed on every member of the save.
    Value next_value();
    // The next member's value when it is an Int32, Single or Boolean of `type`, as its
    // bits; false, the cursor unmoved, for anything else (next_value then says what it is)
    // or past the last member.
    bool next_fixed(PrimitiveType type, std::uint64_t& bits);

private:
    friend class Graph;
    MemberCursor(const Graph& graph, const ClassMeta& meta, std::size_t values_at);

    const Graph* graph_;
    ByteCursor names_;
    std::uint32_t remaining_;
    std::size_t at_;
};

// Walks an object array's elements; a run of nulls comes as one NullRun value.
class ElementCursor {
public:
    bool next(Value& out);

private:
    friend class Graph;
    ElementCursor(const Graph& graph, std::size_t begin, std::size_t end)
        : graph_(&graph), at_(begin), end_(end) {}

    const Graph* graph_;
    std::size_t at_;
    std::size_t end_;
};

// The elements of a primitive array, left as the stream's bytes.
struct PrimitiveArrayView {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint32_t count = 0;
    std::span<const std::uint8_t> raw;

    // Element `index` of a fixed-size type; Char and Decimal arrays are read in order with
    // read_primitive over `raw`.
    Value at(std::uint32_t index) const;
};

// A decoded stream: its objects by id with their class, members and elements. Strings and
// primitive array data stay in the input, which must outlive the graph. The graph allows
// what the format allows, shared objects and cycles included; it never follows references
// itself, so a cyclic graph costs nothing. Built by Reader.
class Graph {
public:
    explicit Graph(std::span<const std::uint8_t> input) : input_(input), ids_(input.size()) {}

    std::int32_t root_id() const { return root_id_; }
    // How many bytes of the input follow the MessageEnd; they are not part of the stream.
    std::size_t trailing_bytes() const { return trailing_bytes_; }
    std::size_t object_count() const { return objects_.size(); }
    // The object with this id; libraries are not objects.
    std::optional<ObjectHandle> find(std::int32_t id) const;

    ObjectKind kind(ObjectHandle object) const { return record(object).kind(); }
    std::int32_t id(ObjectHandle object) const { return record(object).id; }
    // The record that defined the object (for a class object, its class's record).
    RecordType record_type(ObjectHandle object) const;
    std::size_t record_offset(ObjectHandle object) const;

    std::string_view class_name(ObjectHandle object) const;
    std::int32_t library_id(ObjectHandle object) const; // 0 for system classes
    // Which class record a class object's members come from; ClassWithId objects share
    // their source's, so they share its member names too.
    std::uint32_t class_index(ObjectHandle object) const;
    std::optional<std::string_view> library_name(std::int32_t library_id) const;
    MemberCursor members(ObjectHandle object) const;
    // A class object's member count, and its member names as the stream's bytes (each a
    // length prefix and the text), for a caller that knows the names it expects: one
    // compare checks a whole layout. Empty for a class record without member types, whose
    // names are not delimited; walk those with members().
    std::uint32_t member_count(ObjectHandle object) const { return meta(object).member_count; }
    std::span<const std::uint8_t> member_names(ObjectHandle object) const {
        const ClassMeta& m = meta(object);
        if (m.types_offset == 0) {
            return {};
        }
        return input_.subspan(m.names_offset, m.types_offset - m.names_offset);
    }

    std::string_view text(ObjectHandle string) const;

    ArrayHeader array_header(ObjectHandle array) const;
    // An array's rank and slot count alone, read from its record without decoding (and
    // copying) the whole header: its element type is not looked at again.
    struct ArrayShape {
        std::int32_t rank = 1;
        std::uint32_t slots = 0;
    };
    ArrayShape array_shape(ObjectHandle array) const;
    ElementCursor elements(ObjectHandle object_array) const;
    PrimitiveArrayView primitive_array(ObjectHandle primitive_array) const;

private:
    friend class Reader;
    friend class MemberCursor;
    friend class ElementCursor;

    const ObjectRecord& record(ObjectHandle object) const { return objects_.at(object.index); }
    const ClassMeta& meta(ObjectHandle object) const {
        const ObjectRecord& r = record(object);
        if (r.kind() != ObjectKind::Class) [[unlikely]] {
            fail_not_class();
        }
        return classes_[r.place()];
    }
    [[noreturn]] static void fail_not_class();
    std::string_view input_text(std::uint32_t begin, std::uint32_t end) const;

    std::span<const std::uint8_t> input_;
    std::vector<ObjectRecord> objects_;
    std::vector<ClassMeta> classes_;
    IdMap ids_;
    ValueStore values_;
    std::int32_t root_id_ = 0;
    std::size_t trailing_bytes_ = 0;
};

// Inline, with the cursor: a cursor returned from a call kept its position in memory, and
// the member walk stored and reloaded it for every value.
inline MemberCursor::MemberCursor(const Graph& graph, const ClassMeta& meta, std::size_t values_at)
    : graph_(&graph), names_(graph.input_), remaining_(meta.member_count), at_(values_at) {
    names_.seek(meta.names_offset);
}

inline MemberCursor Graph::members(ObjectHandle object) const {
    return MemberCursor(*this, meta(object), record(object).begin);
}

inline bool MemberCursor::next(Member& out) {
    if (remaining_ == 0) {
        return false;
    }
    --remaining_;
    out.name = names_.checked_string(); // checked when the class record was read
    graph_->values_.read(at_, graph_->objects_, out.value);
    return true;
}

inline bool MemberCursor::next_fixed(PrimitiveType type, std::uint64_t& bits) {
    if (remaining_ == 0 || !graph_->values_.read_fixed(at_, type, bits)) {
        return false;
    }
    --remaining_;
    return true;
}

inline Value MemberCursor::next_value() {
    if (remaining_ == 0) {
        throw std::out_of_range("past the last member");
    }
    --remaining_;
    return graph_->values_.read(at_, graph_->objects_);
}

} // namespace eng::nrbf
