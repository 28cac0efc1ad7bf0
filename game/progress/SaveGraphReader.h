#pragma once
#include "engine/nrbf/Graph.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Maps a decoded stream onto the save records: classes by name without their library,
// members by name, lists by `_items` / `_size` / `_version`. Whatever does not fit the
// record's shape is a DecodeError naming the object's record. The walk is a fixed depth
// (record, list, array, entry), so a cyclic graph cannot make it loop.
class SaveGraphReader {
public:
    using Handle = eng::nrbf::ObjectHandle;

    explicit SaveGraphReader(const eng::nrbf::Graph& graph) : graph_(graph) {}
    const eng::nrbf::Graph& graph() const { return graph_; }

    Handle root(std::string_view class_name) const;
    // The object a member value names, which must be a class object of `class_name`.
    Handle class_object(Handle from, const eng::nrbf::Value& value,
                        std::string_view class_name) const;
    std::optional<std::string> text(Handle from, const eng::nrbf::Value& value) const;

    std::int32_t int32(Handle from, const eng::nrbf::Member& member) const {
        return int32(from, member.name, member.value);
    }
    float single(Handle from, const eng::nrbf::Member& member) const {
        return single(from, member.name, member.value);
    }
    bool boolean(Handle from, const eng::nrbf::Member& member) const {
        return boolean(from, member.name, member.value);
    }
    // The same for a member known by position; `name` is for the error.
    std::int32_t int32(Handle from, std::string_view name, const eng::nrbf::Value& value) const {
        if (!value.is(eng::nrbf::PrimitiveType::Int32)) {
            fail_type(from, name, "an Int32");
        }
        return value.as_int32();
    }
    float single(Handle from, std::string_view name, const eng::nrbf::Value& value) const {
        if (!value.is(eng::nrbf::PrimitiveType::Single)) {
            fail_type(from, name, "a Single");
        }
        return value.as_single();
    }
    bool boolean(Handle from, std::string_view name, const eng::nrbf::Value& value) const {
        if (!value.is(eng::nrbf::PrimitiveType::Boolean)) {
            fail_type(from, name, "a Boolean");
        }
        return value.as_bool();
    }

    // A stored list: the first `size` entries of the array, which has `capacity` slots.
    struct StoredList {
        Handle owner;
        std::optional<Handle> items;
        std::int32_t size = 0;
        std::int32_t version = 0;
        std::int32_t capacity = 0;
    };
    // `value` is a list member's value, already known not to be null. `element_type` is
    // the element's class name ("PlayerCar") or "System.Int32".
    StoredList list(Handle from, const eng::nrbf::Value& value,
                    std::string_view element_type) const;
    // Calls `visit(from, value)` with each of a list's first `size` entries, which must
    // be objects; `from` is the array, for errors. `class_name` names the entries' class.
    template <class Visit>
    void class_entries(const StoredList& list, std::string_view class_name, Visit&& visit) const;
    std::vector<std::int32_t> int32_entries(const StoredList& list) const;

    [[noreturn]] void fail(Handle object, std::string_view detail) const;

private:
    [[noreturn]] void fail_type(Handle from, std::string_view name, const char* type) const;
    eng::nrbf::ElementCursor class_elements(const StoredList& list) const;
    [[noreturn]] void fail_entry(const StoredList& list, std::int32_t entry,
                                 std::string_view class_name) const;
    Handle object(Handle from, const eng::nrbf::Value& value) const;
    void read_list_member(StoredList& list, const eng::nrbf::Member& member) const;

    const eng::nrbf::Graph& graph_;
};

template <class Visit>
void SaveGraphReader::class_entries(const StoredList& list, std::string_view class_name,
                                    Visit&& visit) const {
    if (list.size == 0) {
        return;
    }
    auto elements = class_elements(list);
    eng::nrbf::Value value;
    for (std::int32_t entry = 0; entry < list.size && elements.next(value); ++entry) {
        if (value.kind != eng::nrbf::Value::Kind::Object) {
            fail_entry(list, entry, class_name);
        }
        visit(*list.items, value);
    }
}

// A game class's member names matched against the fields a record reads, once per class
// record rather than once per object: the vehicles of a save share one class record (the
// later ones are ClassWithId), so they share one match. Objects are then read by member
// position.
class ClassFields {
public:
    using Handle = SaveGraphReader::Handle;
    static constexpr std::uint8_t unknown = 0xFF; // a member no field reads

    // `fields` must outlive this; at most 255 of them.
    ClassFields(std::string_view class_name, std::span<const std::string_view> fields)
        : class_name_(class_name), fields_(fields) {}

    // The object `value` names, checked to be a class object of this class; `positions`
    // then describes its members.
    Handle object(const SaveGraphReader& in, Handle from, const eng::nrbf::Value& value);
    // The field index of each of the current class's members, in stream order.
    std::span<const std::uint8_t> positions() const { return positions_; }
    std::string_view name(std::uint8_t field) const { return fields_[field]; }

private:
    void match(const eng::nrbf::Graph& graph, Handle object);

    std::string_view class_name_;
    std::span<const std::string_view> fields_;
    std::uint32_t class_index_ = UINT32_MAX; // none matched yet
    std::vector<std::uint8_t> positions_;
};
