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

void prefetch_for_write(const std::uint32_t* slot) {
    __builtin_prefetch(slot, 1);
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
            break;
        }
        const std::uint32_t index = (entry & index_mask) - 1;
        if ((entry & ~index_mask) == tag && objects[index].id == id) {
            return index;
        }
    }
    // Not placed yet, perhaps: the queue holds the last few hashed ids, in cache.
    for (std::size_t i = 0; i < queued_; ++i) {
        const Queued& q = queue_[(queue_head_ + i) % queue_size];
        if (objects[q.index].id == id) {
            return q.index;
        }
    }
    return std::nullopt;
}

std::uint64_t IdMap::insert_hashed(std::uint32_t index, std::span<const ObjectRecord> objects,
                                   std::uint64_t note) {
    if (slots_.empty()) { // most streams never get here: no table, no salt to draw
        slots_.assign(16, 0);
        salt_ = fresh_salt();
    }
    if (queued_ == queue_size) {
        if (auto taken = place_oldest(objects)) {
            return taken;
        }
    }
    const auto slot = static_cast<std::size_t>(static_cast<std::uint32_t>(objects[index].id));
    lowest_hashed_ = slot < lowest_hashed_ ? slot : lowest_hashed_;
    const std::uint64_t h = hash(objects[index].id);
    prefetch_for_write(slots_.data() + (static_cast<std::size_t>(h) & (slots_.size() - 1)));
    queue_[(queue_head_ + queued_) % queue_size] = {h, note, index};
    ++queued_;
    return 0;
}

std::uint64_t IdMap::settle(std::span<const ObjectRecord> objects) {
    while (queued_ != 0) {
        if (auto taken = place_oldest(objects)) {
            return taken;
        }
    }
    return 0;
}

std::uint64_t IdMap::place_oldest(std::span<const ObjectRecord> objects) {
    const std::uint64_t h = queue_[queue_head_].hash;
    const std::uint32_t index = queue_[queue_head_].index;
    const std::uint64_t note = queue_[queue_head_].note;
    queue_head_ = (queue_head_ + 1) % queue_size;
    --queued_;
    if ((used_ + 1) * 2 > slots_.size()) { // keep the load at 1/2 or below
        grow_hashed(objects, index);
    }
    // One probe both rules out a duplicate and finds the free slot.
    const std::int32_t id = objects[index].id;
    const std::uint32_t tag = tag_of(h);
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = static_cast<std::size_t>(h) & mask;
    for (;; s = (s + 1) & mask) {
        const std::uint32_t entry = slots_[s];
        if (entry == 0) {
            break;
        }
        if ((entry & ~index_mask) == tag && objects[(entry & index_mask) - 1].id == id) {
            queued_ = 0; // the decode ends here
            return note;
        }
    }
    slots_[s] = tag | (index + 1);
    ++used_;
    return 0;
}

void IdMap::place(std::uint32_t index, std::uint64_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = static_cast<std::size_t>(hash) & mask;
    while (slots_[s] != 0) {
        s = (s + 1) & mask;
    }
    slots_[s] = tag_of(hash) | (index + 1);
}

bool IdMap::in_flat(std::uint32_t index, std::int32_t id) const {
    const auto slot = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
    return slot < flat_.size() && flat_[slot] == index + 1;
}

// Ids are placed in insert order and a duplicate ends the decode, so the objects before
// `end` (the oldest queued one) whose ids are not in the flat table are exactly the placed
// ones: the table is rebuilt from the object table, read in order. Each object's slot is
// prefetched a few objects ahead, since the writes land all over the new table.
void IdMap::grow_hashed(std::span<const ObjectRecord> objects, std::uint32_t end) {
    const std::size_t size = slots_.size() * 2;
    slots_ = {}; // the old slots are not read again: free them before taking the new ones
    slots_.resize(size, 0);
    const std::size_t mask = size - 1;
    constexpr std::uint32_t ahead = 8;
    std::array<std::uint64_t, ahead> hashes{};
    const auto hash_ahead = [&](std::uint32_t i) {
        const std::uint64_t h = hash(objects[i].id);
        hashes[i % ahead] = h;
        prefetch_for_write(slots_.data() + (static_cast<std::size_t>(h) & mask));
    };
    for (std::uint32_t i = 0; i < end && i < ahead; ++i) {
        hash_ahead(i);
    }
    for (std::uint32_t i = 0; i < end; ++i) {
        const std::uint64_t h = hashes[i % ahead];
        if (i + ahead < end) {
            hash_ahead(i + ahead);
        }
        if (!in_flat(i, objects[i].id)) {
            place(i, h);
        }
    }
}

} // namespace eng::nrbf
