#include "engine/core/ObjectDB.h"

#include <cassert>
#include <vector>

namespace eng {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 stays empty so that a default ObjectId (index 0) never finds anything. Creation
// orders sit apart from the slots, so that handle lookups read no more than they need.
struct Table {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint64_t> created{0}; // parallel to slots
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
    std::uint64_t made = 0;
};

Table& table() {
    static Table instance;
    return instance;
}

} // namespace

ObjectId ObjectDB::add(Object& object) {
    Table& t = table();
    std::uint32_t index = 0;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
        t.created.emplace_back();
    }
    t.slots[index].object = &object;
    t.created[index] = ++t.made;
    ++t.live;
    return ObjectId{index, t.slots[index].generation};
}

void ObjectDB::remove(ObjectId id) {
    Table& t = table();
    if (id.is_null() || id.index >= t.slots.size()) {
        return;
    }
    Slot& slot = t.slots[id.index];
    if (slot.generation != id.generation || !slot.object) {
        return;
    }
    slot.object = nullptr;
    // A new generation makes every id handed out for the old occupant read as absent.
    ++slot.generation;
    t.free.push_back(id.index);
    --t.live;
}

Object* ObjectDB::get(ObjectId id) {
    const Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::uint64_t ObjectDB::creation_order(ObjectId id) {
    return get(id) ? table().created[id.index] : 0;
}

std::size_t ObjectDB::live_count() {
    return table().live;
}

} // namespace eng
