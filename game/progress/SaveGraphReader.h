#pragma once
#include "engine/nrbf/Graph.h"

#include <cstdint>
#include <optional>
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

    std::int32_t int32(Handle from, const eng::nrbf::Member& member) const;
    float single(Handle from, const eng::nrbf::Member& member) const;
    bool boolean(Handle from, const eng::nrbf::Member& member) const;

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
    // The class objects of a list of game-class entries, in order.
    std::vector<Handle> class_entries(const StoredList& list, std::string_view class_name) const;
    std::vector<std::int32_t> int32_entries(const StoredList& list) const;

    [[noreturn]] void fail(Handle object, std::string_view detail) const;

private:
    Handle object(Handle from, const eng::nrbf::Value& value) const;
    void read_list_member(StoredList& list, const eng::nrbf::Member& member) const;

    const eng::nrbf::Graph& graph_;
};
