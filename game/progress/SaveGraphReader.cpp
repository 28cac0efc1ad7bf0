/*
 * Gives checked, typed access to a decoded NRBF graph and turns a mismatch into a DecodeError that
 * carries a record type and offset. list() validates a stored list once and returns a StoredList;
 * class_elements and int32_entries then read from it and rely on those checks. ClassFields
 * translates the member names of a stored class into positions in the caller's field table, trying
 * quick comparisons of the raw name bytes before it searches name by name.
 */
#include "game/progress/SaveGraphReader.h"

#include "engine/nrbf/DecodeError.h"

#include <algorithm>
#include <cstring>
#include <string>

using eng::nrbf::DecodeError;
using eng::nrbf::Member;
using eng::nrbf::ObjectKind;
using eng::nrbf::PrimitiveType;
using eng::nrbf::Value;

namespace {

constexpr std::string_view list_prefix = "System.Collections.Generic.List`1[[";

// "System.Collections.Generic.List`1[[PlayerCar, Lib, Version=...]]" names a list of
// "PlayerCar" whatever its library text says. `element_type` holds neither ',' nor ']',
// so it names the element when it is followed by one of them.
bool is_list_of(std::string_view class_name, std::string_view element_type) {
    if (!class_name.starts_with(list_prefix) || !class_name.ends_with("]]")) {
        return false;
    }
    const std::string_view element = class_name.substr(list_prefix.size());
    if (!element.starts_with(element_type)) {
        return false;
    }
    const std::size_t end = element_type.size();
    // The character after the match must end the name: "Player" is a prefix of "PlayerCar, Lib"
    // but is followed by 'C', so it does not match, while "PlayerCar" is followed by ','.
    return end == element.size() || element[end] == ',' || element[end] == ']';
}

} // namespace

// Always throws. Callers carry on below a call to it as if their check had passed, so it must
// never return.
void SaveGraphReader::fail(Handle object, std::string_view detail) const {
    throw DecodeError(graph_.record_type(object), graph_.record_offset(object), detail);
}

SaveGraphReader::Handle SaveGraphReader::root(std::string_view class_name) const {
    Handle root;
    if (!find(graph_.root_id(),
              root)) { // the reader guarantees a root; kept for a hand-built graph
        throw DecodeError(eng::nrbf::RecordType::SerializationHeader, 1, "no root object");
    }
    if (graph_.kind(root) != ObjectKind::Class || graph_.class_name(root) != class_name) {
        fail(root, "root object is not a \"" + std::string(class_name) + "\"");
    }
    return root;
}

// Leaves `out` untouched when the id is not found.
bool SaveGraphReader::find_slow(std::int32_t id, Handle& out) const {
    const auto found = graph_.find(id);
    if (found) {
        out = *found;
    }
    return found.has_value();
}

// Tells apart the two causes of a failed lookup. The kind is tested first because the object id
// matters only for an object reference; a null value gets the first message too.
void SaveGraphReader::fail_object(Handle from, const Value& value) const {
    if (value.kind != Value::Kind::Object) {
        fail(from, "a member holds a value where an object is expected");
    }
    fail(from, "reference to undefined object " + std::to_string(value.object_id));
}

SaveGraphReader::Handle SaveGraphReader::class_object(Handle from, const Value& value,
                                                      std::string_view class_name) const {
    const Handle target = object(from, value);
    check_class(target, class_name);
    return target;
}

// The error points at the object of the wrong class, not at the one that refers to it.
void SaveGraphReader::check_class(Handle object, std::string_view class_name) const {
    if (graph_.kind(object) != ObjectKind::Class || graph_.class_name(object) != class_name) {
        fail(object, "object " + std::to_string(graph_.id(object)) + " is not a \"" +
                         std::string(class_name) + "\"");
    }
}

// Null is a legal absent text, while a reference to something other than a string is an error,
// reported at the referring object. The text is copied out, so the result does not depend on the
// graph.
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

// Members with other names are ignored. A null "_items" leaves the array unset, which list() and
// int32_entries allow for.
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
    // Checked only after the member loop, because the array, size and version may be stored in any
    // order.
    if (list.items) {
        const auto kind = graph_.kind(*list.items);
        if (kind != ObjectKind::ObjectArray && kind != ObjectKind::PrimitiveArray) {
            fail(list.owner, "list items are not an array");
        }
        if (graph_.record_type(*list.items) == eng::nrbf::RecordType::ArraySinglePrimitive) {
            // One dimension by its record type; the view's count is its slot count, and
            // the entries are read from the view without decoding the header again.
            list.primitive = graph_.primitive_array(*list.items);
            list.capacity = static_cast<std::int32_t>(list.primitive->count);
        } else {
            // Other array records can have several dimensions, so the rank is checked before the
            // slot count is taken as the capacity.
            const auto shape = graph_.array_shape(*list.items);
            if (shape.rank != 1) {
                fail(*list.items, "list items are not a one-dimensional array");
            }
            list.capacity = static_cast<std::int32_t>(shape.slots);
        }
    }
    // Later readers rely on this bound. A size of 3 in 4 slots passes and leaves one slot unused;
    // a size of 5 in 4 slots is refused, as is a negative one.
    if (list.size < 0 || list.size > list.capacity) {
        fail(list.owner, "list size " + std::to_string(list.size) + " outside its " +
                             std::to_string(list.capacity) + " slots");
    }
    return list;
}

// Needs list.items to be set: a list whose array was null must not be passed here. The cursor
// covers the array's slots, which may outnumber the entries in use.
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

namespace {

// Equality of two names of the same length. Member names are short (most within 16
// bytes), and every decode compares a few dozen of them: two overlapping loads from each
// end cover up to 16 bytes without a call into the library's memcmp.
bool same_bytes(const char* a, const char* b, std::size_t size) {
    // memcpy reads a word from any address, where a cast pointer would need an aligned one.
    const auto load = [](const char* p, auto word) {
        std::memcpy(&word, p, sizeof word);
        return word;
    };
    // For 11 bytes the loads cover bytes 0 to 7 and 3 to 10, for 6 bytes below 0 to 3 and 2 to 5;
    // the overlap is harmless. Sizes under 4 or over 16 go to memcmp, since two loads would read
    // outside the name or leave a gap in the middle.
    if (size >= 8 && size <= 16) {
        return load(a, std::uint64_t{}) == load(b, std::uint64_t{}) &&
               load(a + size - 8, std::uint64_t{}) == load(b + size - 8, std::uint64_t{});
    }
    if (size >= 4 && size < 8) {
        return load(a, std::uint32_t{}) == load(b, std::uint32_t{}) &&
               load(a + size - 4, std::uint32_t{}) == load(b + size - 4, std::uint32_t{});
    }
    return std::memcmp(a, b, size) == 0;
}

bool same_name(std::string_view a, std::string_view b) {
    // The lengths must be compared first, because same_bytes reads `size` bytes from both names.
    return a.size() == b.size() && same_bytes(a.data(), b.data(), a.size());
}

} // namespace

// True when a class's member names, as the stream's bytes, are exactly `fields` in order:
// the layout every writer of ours produces, checked in one pass over the bytes without
// decoding them as names.
bool ClassFields::names_in_order(std::span<const std::uint8_t> names) const {
    std::size_t at = 0;
    for (const std::string_view field : fields_) {
        // Our field names are short: one length byte, below 0x80.
        if (field.size() >= 0x80u || names.size() - at < 1 + field.size() ||
            names[at] != field.size() ||
            !same_bytes(reinterpret_cast<const char*>(names.data()) + at + 1, field.data(),
                        field.size())) {
            return false;
        }
        // One length byte plus the name: "Id", "gameLink" and "isPromoClicked" take 3 + 9 + 15 =
        // 27 bytes.
        at += 1 + field.size();
    }
    // Bytes left over mean the class has members beyond `fields`.
    return at == names.size();
}

// Works out in advance what match() would find for a layout known beforehand. With fields Id,
// gameLink and a layout that lists gameLink, Id, the positions are 1, 0 and in_order is false.
ClassFields::KnownLayout ClassFields::KnownLayout::of(std::span<const std::string_view> fields,
                                                      const eng::nrbf::ClassLayout& layout) {
    // The layout's bytes: class name, member count, member names, then the rest.
    eng::nrbf::ByteCursor in(layout.tail);
    // Read only to move the cursor past the class name.
    in.string();
    const std::int32_t count = in.i32();
    const std::size_t begin = in.offset();
    KnownLayout known;
    known.in_order = static_cast<std::size_t>(count) == fields.size();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string_view name = in.checked_string();
        const auto field = std::find(fields.begin(), fields.end(), name);
        const auto position = field == fields.end()
                                  ? ClassFields::unknown
                                  : static_cast<std::uint8_t>(field - fields.begin());
        // Holds only if the counts agree and each name sits at its own index, so the positions are
        // then exactly 0, 1, 2 and so on.
        known.in_order = known.in_order && position == i;
        known.positions.push_back(position);
    }
    // Keeps the raw bytes from the first name's length prefix to the end of the last name, so that
    // match() can compare the whole block at once.
    known.names.assign(layout.tail.begin() + static_cast<std::ptrdiff_t>(begin),
                       layout.tail.begin() + static_cast<std::ptrdiff_t>(in.offset()));
    return known;
}

// Fills the positions for the object's class by the cheapest way that fits: the known layout's
// bytes, then the fields in table order, then a search for each name. All three must give the same
// positions for the same names, since callers cannot tell which one ran.
void ClassFields::match(const eng::nrbf::Graph& graph, Handle object) {
    class_index_ = graph.class_index(object);
    count_ = 0;
    spill_.clear();
    // Positions are copied into the fixed inline array, so a layout too large for it has to take
    // the search below.
    if (known_ != nullptr && known_->positions.size() <= inline_.size() &&
        graph.member_count(object) == known_->positions.size()) {
        const auto names = graph.member_names(object);
        // Equal sizes come first, as memcmp reads names.size() bytes from both blocks.
        if (names.size() == known_->names.size() &&
            std::memcmp(names.data(), known_->names.data(), names.size()) == 0) {
            std::memcpy(inline_.data(), known_->positions.data(), known_->positions.size());
            count_ = known_->positions.size();
            in_order_ = known_->in_order;
            return;
        }
    }
    if (graph.member_count(object) == fields_.size() && fields_.size() <= inline_.size() &&
        names_in_order(graph.member_names(object))) {
        // The names were found in table order, so each position is its own index.
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            inline_[i] = static_cast<std::uint8_t>(i);
        }
        count_ = fields_.size();
        in_order_ = true;
        return;
    }
    in_order_ = true;
    auto members = graph.members(object);
    // Members usually come in field order: try the field after the last match first.
    std::size_t expected = 0;
    for (Member member; members.next(member);) {
        std::uint8_t field = unknown;
        // Searches in a circle, trying each field at most once. With three fields stored in the
        // order 2, 0, 1, the first member takes three tries; the next start wraps from 3 to 0, and
        // the other two match at once. A name that matches nothing stays `unknown` and leaves the
        // starting point as it was.
        for (std::size_t tried = 0, i = expected; tried < fields_.size(); ++tried, ++i) {
            if (i == fields_.size()) {
                i = 0;
            }
            if (same_name(member.name, fields_[i])) {
                field = static_cast<std::uint8_t>(i);
                expected = i + 1;
                break;
            }
        }
        in_order_ = in_order_ && field == count_;
        // Runs once, when the inline array has just filled up: the positions so far are copied to
        // spill_, and from then on new ones are added there, so spill_ holds the complete
        // sequence.
        if (count_ == inline_.size()) {
            spill_.assign(inline_.begin(), inline_.end());
        }
        if (count_ >= inline_.size()) {
            spill_.push_back(field);
        } else {
            inline_[count_] = field;
        }
        ++count_;
    }
    // Catches missing trailing fields: two members matching 0 and 1 out of three fields are in
    // sequence but not complete.
    in_order_ = in_order_ && count_ == fields_.size();
}

std::vector<std::int32_t> SaveGraphReader::int32_entries(const StoredList& list) const {
    // Returns before list.items is touched, since an empty list may have no array.
    if (list.size == 0) {
        return {};
    }
    if (graph_.kind(*list.items) != ObjectKind::PrimitiveArray) {
        fail(*list.items, "list items are not a primitive array");
    }
    // list() has already decoded the view for a single primitive array; other primitive arrays are
    // decoded here.
    const auto view = list.primitive ? *list.primitive : graph_.primitive_array(*list.items);
    if (view.type != PrimitiveType::Int32) {
        fail(*list.items, "list items are not Int32 values");
    }
    // `size` is within the array's slots, whose bytes are all in the input: read them
    // straight from there.
    std::vector<std::int32_t> entries(static_cast<std::size_t>(list.size));
    // Each entry takes 4 bytes: 3 entries need 12, and 11 bytes give 11 / 4 = 2, which is refused.
    if (view.raw.size() / 4 < entries.size()) { // the graph's own invariant; kept as a guard
        fail(*list.items, "list items are shorter than their slots");
    }
    // Reads the entries in use, not the spare slots. Values are little-endian whatever the
    // machine, and the cast restores the sign: four bytes of 0xFF become -1.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = static_cast<std::int32_t>(eng::nrbf::load_le32(view.raw.data() + 4 * i));
    }
    return entries;
}
