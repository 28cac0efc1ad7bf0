#include "engine/nrbf/IdMap.h"

#include <atomic>
#include <random>

namespace eng::nrbf {

namespace {

std::uint64_t mix(std::uint64_t x) { // splitmix64's finaliser
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

std::uint64_t fresh_salt() {
    static const std::uint64_t process_seed = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    static std::atomic<std::uint64_t> counter{0};
    return mix(process_seed + 0x9E3779B97F4A7C15ull * ++counter);
}

} // namespace

// Doubles, so a stream of sequential ids grows the table a logarithmic number of times.
bool IdMap::grow_flat(std::size_t slot) {
    constexpr std::size_t first_size = 32;
    const std::size_t reach = flat_.size() < first_size ? first_size : flat_.size() * 2;
    if (slot >= reach || slot >= flat_limit_) {
        return false;
    }
    flat_.resize(reach < flat_limit_ ? reach : flat_limit_, 0);
    return true;
}

// A slot holds the object's index + 1 in its low bits and a few bits of the id's hash on
// top, so a probe rarely has to look at the object table (a cache miss) to rule it out.
std::uint64_t IdMap::hash(std::int32_t id) const {
    return mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) ^ salt_);
}

std::uint32_t IdMap::tag_of(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> (64 - tag_bits)) << index_bits;
}

std::optional<std::uint32_t> IdMap::find_hashed(std::int32_t id,
                                                std::span<const ObjectRecord> objects) const {
    if (slots_.empty()) {
        return std::nullopt;
    }
    const std::uint64_t h = hash(id);
    const std::uint32_t tag = tag_of(h);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = static_cast<std::size_t>(h) & mask;; s = (s + 1) & mask) {
        const std::uint32_t entry = slots_[s];
        if (entry == 0) {
            return std::nullopt;
        }
        const std::uint32_t index = (entry & index_mask) - 1;
        if ((entry & ~index_mask) == tag && objects[index].id == id) {
            return index;
        }
    }
}

bool IdMap::insert_hashed(std::uint32_t index, std::span<const ObjectRecord> objects) {
    if (slots_.empty()) { // most streams never get here: no table, no salt to draw
        slots_.assign(16, 0);
        salt_ = fresh_salt();
    }
    if ((used_ + 1) * 4 > slots_.size() * 3) { // keep the load at 3/4 or below
        grow_hashed(objects);
    }
    // One probe both rules out a duplicate and finds the free slot.
    const std::int32_t id = objects[index].id;
    const std::uint64_t h = hash(id);
    const std::uint32_t tag = tag_of(h);
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = static_cast<std::size_t>(h) & mask;
    for (;; s = (s + 1) & mask) {
        const std::uint32_t entry = slots_[s];
        if (entry == 0) {
            break;
        }
        if ((entry & ~index_mask) == tag && objects[(entry & index_mask) - 1].id == id) {
            return false;
        }
    }
    slots_[s] = tag | (index + 1);
    ++used_;
    return true;
}

void IdMap::place(std::uint32_t index, std::int32_t id) {
    const std::uint64_t h = hash(id);
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = static_cast<std::size_t>(h) & mask;
    while (slots_[s] != 0) {
        s = (s + 1) & mask;
    }
    slots_[s] = tag_of(h) | (index + 1);
}

bool IdMap::in_flat(std::uint32_t index, std::int32_t id) const {
    const auto slot = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
    return slot < flat_.size() && flat_[slot] == index + 1;
}

// Every object before the newest is in the map (a duplicate ends the decode), so the
// table is rebuilt from the object table in order, which reads it sequentially; objects
// whose ids live in the flat table are passed over.
void IdMap::grow_hashed(std::span<const ObjectRecord> objects) {
    slots_.assign(slots_.size() * 2, 0);
    const std::size_t newest = objects.size() - 1;
    for (std::uint32_t i = 0; i < newest; ++i) {
        if (!in_flat(i, objects[i].id)) {
            place(i, objects[i].id);
        }
    }
}

} // namespace eng::nrbf
