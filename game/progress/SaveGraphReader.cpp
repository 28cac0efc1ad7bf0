#include "game/progress/SaveGraphReader.h"

#include "engine/nrbf/DecodeError.h"

#include <string>

using eng::nrbf::DecodeError;
using eng::nrbf::Member;
using eng::nrbf::ObjectKind;
using eng::nrbf::PrimitiveType;
using eng::nrbf::Value;

namespace {

constexpr std::string_view list_prefix = "System.Collections.Generic.List`1[[";

// "System.Collections.Generic.List`1[[PlayerCar, Lib, Version=...]]" names a list of
// "PlayerCar" whatever its library text says.
bool is_list_of(std::string_view class_name, std::string_view element_type) {
    if (!class_name.starts_with(list_prefix) || !class_name.ends_with("]]")) {
        return false;
    }
    std::string_view element = class_name.substr(list_prefix.size());
    element = element.substr(0, element.find_first_of(",]"));
    return element == element_type;
}

} // namespace

void SaveGraphReader::fail(Handle object, std::string_view detail) const {
    throw DecodeError(graph_.record_type(object), graph_.record_offset(object), detail);
}

SaveGraphReader::Handle SaveGraphReader::root(std::string_view class_name) const {
    const auto root = graph_.find(graph_.root_id());
    if (!root) { // the reader guarantees a root; keep the guard for a hand-built graph
        throw DecodeError(eng::nrbf::RecordType::SerializationHeader, 1, "no root object");
    }
    if (graph_.kind(*root) != ObjectKind::Class || graph_.class_name(*root) != class_name) {
        fail(*root, "root object is not a \"" + std::string(class_name) + "\"");
    }
    return *root;
}

SaveGraphReader::Handle SaveGraphReader::object(Handle from, const Value& value) const {
    if (value.kind != Value::Kind::Object) {
        fail(from, "a member holds a value where an object is expected");
    }
    const auto target = graph_.find(value.object_id);
    if (!target) {
        fail(from, "reference to undefined object " + std::to_string(value.object_id));
    }
    return *target;
}

SaveGraphReader::Handle SaveGraphReader::class_object(Handle from, const Value& value,
                                                      std::string_view class_name) const {
    const Handle target = object(from, value);
    if (graph_.kind(target) != ObjectKind::Class || graph_.class_name(target) != class_name) {
        fail(target, "object " + std::to_string(value.object_id) + " is not a \"" +
                         std::string(class_name) + "\"");
    }
    return target;
}

std::optional<std::string> SaveGraphReader::text(Handle from, const Value& value) const {
    if (value.kind == Value::Kind::Null) {
        return std::nullopt;
    }
    const Handle target = object(from, value);
    if (graph_.kind(target) != ObjectKind::String) {
        fail(from, "object " + std::to_string(value.object_id) + " is not a string");
    }
    return std::string(graph_.text(target));
}

void SaveGraphReader::fail_type(Handle from, std::string_view name, const char* type) const {
    fail(from, "member \"" + std::string(name) + "\" is not " + type);
}

void SaveGraphReader::read_list_member(StoredList& list, const Member& member) const {
    if (member.name == "_items") {
        if (member.value.kind != Value::Kind::Null) {
            list.items = object(list.owner, member.value);
        }
    } else if (member.name == "_size") {
        list.size = int32(list.owner, member);
    } else if (member.name == "_version") {
        list.version = int32(list.owner, member);
    }
}

SaveGraphReader::StoredList SaveGraphReader::list(Handle from, const Value& value,
                                                  std::string_view element_type) const {
    StoredList list;
    list.owner = object(from, value);
    if (graph_.kind(list.owner) != ObjectKind::Class ||
        !is_list_of(graph_.class_name(list.owner), element_type)) {
        fail(list.owner, "object is not a list of " + std::string(element_type));
    }
    auto members = graph_.members(list.owner);
    for (Member member; members.next(member);) {
        read_list_member(list, member);
    }
    if (list.items) {
        const auto kind = graph_.kind(*list.items);
        if (kind != ObjectKind::ObjectArray && kind != ObjectKind::PrimitiveArray) {
            fail(list.owner, "list items are not an array");
        }
        const auto header = graph_.array_header(*list.items);
        if (header.rank != 1) {
            fail(*list.items, "list items are not a one-dimensional array");
        }
        list.capacity = static_cast<std::int32_t>(header.slots);
    }
    if (list.size < 0 || list.size > list.capacity) {
        fail(list.owner, "list size " + std::to_string(list.size) + " outside its " +
                             std::to_string(list.capacity) + " slots");
    }
    return list;
}

eng::nrbf::ElementCursor SaveGraphReader::class_elements(const StoredList& list) const {
    if (graph_.kind(*list.items) != ObjectKind::ObjectArray) {
        fail(*list.items, "list items are not an object array");
    }
    return graph_.elements(*list.items);
}

void SaveGraphReader::fail_entry(const StoredList& list, std::int32_t entry,
                                 std::string_view class_name) const {
    fail(*list.items,
         "list entry " + std::to_string(entry) + " is not a \"" + std::string(class_name) + "\"");
}

SaveGraphReader::Handle ClassFields::object(const SaveGraphReader& in, Handle from,
                                            const Value& value) {
    const auto target = in.graph().find(value.object_id);
    if (target && in.graph().kind(*target) == ObjectKind::Class &&
        in.graph().class_index(*target) == class_index_) {
        return *target; // the class was checked and matched with an earlier object
    }
    const Handle object = in.class_object(from, value, class_name_);
    match(in.graph(), object);
    return object;
}

void ClassFields::match(const eng::nrbf::Graph& graph, Handle object) {
    class_index_ = graph.class_index(object);
    positions_.clear();
    auto members = graph.members(object);
    // Members usually come in field order: try the field after the last match first.
    std::size_t expected = 0;
    for (Member member; members.next(member);) {
        std::uint8_t field = unknown;
        for (std::size_t tried = 0; tried < fields_.size(); ++tried) {
            const std::size_t i = (expected + tried) % fields_.size();
            if (member.name == fields_[i]) {
                field = static_cast<std::uint8_t>(i);
                expected = i + 1;
                break;
            }
        }
        positions_.push_back(field);
    }
}

std::vector<std::int32_t> SaveGraphReader::int32_entries(const StoredList& list) const {
    std::vector<std::int32_t> entries;
    if (list.size == 0) {
        return entries;
    }
    if (graph_.kind(*list.items) != ObjectKind::PrimitiveArray) {
        fail(*list.items, "list items are not a primitive array");
    }
    const auto view = graph_.primitive_array(*list.items);
    if (view.type != PrimitiveType::Int32) {
        fail(*list.items, "list items are not Int32 values");
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(list.size); ++i) {
        entries.push_back(view.at(i).as_int32());
    }
    return entries;
}
