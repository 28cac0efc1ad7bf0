#pragma once
#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Writer.h"

#include <algorithm>
#include <array>
#include <bit>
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
    // The object a member value names; a null or primitive value is an error.
    Handle object(Handle from, const eng::nrbf::Value& value) const {
        if (value.kind == eng::nrbf::Value::Kind::Object) {
            Handle found;
            if (find(value.object_id, found)) {
                return found;
            }
        }
        fail_object(from, value);
    }
    // The object a member value names, which must be a class object of `class_name`.
    Handle class_object(Handle from, const eng::nrbf::Value& value,
                        std::string_view class_name) const;
    // Fails unless `object` is a class object of `class_name`.
    void check_class(Handle object, std::string_view class_name) const;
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
        return std::bit_cast<float>(static_cast<std::uint32_t>(value.bits));
    }
    bool boolean(Handle from, std::string_view name, const eng::nrbf::Value& value) const {
        if (!value.is(eng::nrbf::PrimitiveType::Boolean)) {
            fail_type(from, name, "a Boolean");
        }
        return value.as_bool();
    }

    // The next member of `members`, known by position, as the type its field holds; a
    // value of any other type is an error naming `name`.
    std::int32_t int32(Handle from, std::string_view name, eng::nrbf::MemberCursor& members) const {
        std::uint64_t bits = 0;
        if (members.next_fixed(eng::nrbf::PrimitiveType::Int32, bits)) {
            return static_cast<std::int32_t>(bits);
        }
        return int32(from, name, members.next_value());
    }
    float single(Handle from, std::string_view name, eng::nrbf::MemberCursor& members) const {
        std::uint64_t bits = 0;
        if (members.next_fixed(eng::nrbf::PrimitiveType::Single, bits)) {
            return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        }
        return single(from, name, members.next_value());
    }
    bool boolean(Handle from, std::string_view name, eng::nrbf::MemberCursor& members) const {
        std::uint64_t bits = 0;
        if (members.next_fixed(eng::nrbf::PrimitiveType::Boolean, bits)) {
            return bits != 0;
        }
        return boolean(from, name, members.next_value());
    }

    // A stored list: the first `size` entries of the array, which has `capacity` slots.
    struct StoredList {
        Handle owner;
        std::optional<Handle> items;
        std::int32_t size = 0;
        std::int32_t version = 0;
        std::int32_t capacity = 0;
        std::optional<eng::nrbf::PrimitiveArrayView> primitive; // when read already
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

    // Room for a list's entries up front. `size` was checked against the array's slots,
    // but a run of null slots costs a few bytes of file however long it is, so the
    // reservation is also held to the graph's object count: it stays proportional to the
    // input, and an honest list (one object per entry) still allocates once.
    std::size_t reservation(const StoredList& list) const {
        return std::min(static_cast<std::size_t>(list.size), graph_.object_count());
    }

    [[noreturn]] void fail(Handle object, std::string_view detail) const;

private:
    // Graph::find, tried after a guess: the writers of our files number objects in the
    // order their records appear, and the graph keeps objects in that order (libraries
    // included), so object `id` usually sits at index id - 1. Checking the guess is two
    // loads; ids are unique in a graph, so an object there with that id is the one.
    // False, like Graph::find's nullopt, when there is no such object. (An optional that
    // Graph::find returns out of line is stored and reloaded at different widths, a
    // store-forwarding stall on every reference.)
    bool find(std::int32_t id, Handle& out) const {
        const auto guess = static_cast<std::uint32_t>(id) - 1u;
        if (guess < graph_.object_count()) {
            out = Handle{guess};
            if (graph_.id(out) == id && graph_.kind(out) != eng::nrbf::ObjectKind::Library) {
                return true;
            }
        }
        return find_slow(id, out);
    }
    bool find_slow(std::int32_t id, Handle& out) const;

    [[noreturn]] void fail_object(Handle from, const eng::nrbf::Value& value) const;
    [[noreturn]] void fail_type(Handle from, std::string_view name, const char* type) const;
    eng::nrbf::ElementCursor class_elements(const StoredList& list) const;
    [[noreturn]] void fail_entry(const StoredList& list, std::int32_t entry,
                                 std::string_view class_name) const;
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

    // A class layout known ahead, the one our own encoder writes: its member names as the
    // stream's bytes, and the field each member fills. A class with exactly these names
    // is matched by one compare of its names block.
    struct KnownLayout {
        std::vector<std::uint8_t> names;
        std::vector<std::uint8_t> positions;
        bool in_order = false;

        static KnownLayout of(std::span<const std::string_view> fields,
                              const eng::nrbf::ClassLayout& layout);
    };

    // `fields` and `known` must outlive this; at most 255 fields.
    ClassFields(std::string_view class_name, std::span<const std::string_view> fields,
                const KnownLayout* known = nullptr)
        : class_name_(class_name), fields_(fields), known_(known) {}

    // The object `value` names, checked to be a class object of this class; `positions`
    // then describes its members.
    Handle object(const SaveGraphReader& in, Handle from, const eng::nrbf::Value& value) {
        const Handle target = in.object(from, value);
        const auto& graph = in.graph();
        if (graph.kind(target) != eng::nrbf::ObjectKind::Class ||
            graph.class_index(target) != class_index_) {
            in.check_class(target, class_name_);
            match(graph, target);
        }
        return target;
    }
    // Matches the class of `object`, a class object already known to be of this class.
    void match(const eng::nrbf::Graph& graph, Handle object);
    // The field index of each of the current class's members, in stream order.
    std::span<const std::uint8_t> positions() const {
        return {spill_.empty() ? inline_.data() : spill_.data(), count_};
    }
    // True when the class has exactly the fields, in their order: a reader may then take
    // the members one after the other without looking at positions.
    bool in_order() const { return in_order_; }
    std::string_view name(std::uint8_t field) const { return fields_[field]; }

private:
    bool names_in_order(std::span<const std::uint8_t> names) const;

    std::string_view class_name_;
    std::span<const std::string_view> fields_;
    const KnownLayout* known_;
    std::uint32_t class_index_ = UINT32_MAX; // none matched yet
    bool in_order_ = false;
    std::size_t count_ = 0;
    // Our classes have at most 18 members; a class with more (another version's, or a
    // hostile one) spills to the heap.
    std::array<std::uint8_t, 24> inline_{};
    std::vector<std::uint8_t> spill_;
};
