#pragma once
#include "engine/nrbf/ObjectRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace eng::nrbf {

// Object id -> index into the object table.
//
// Writers number objects 1, 2, 3, ... in order, so small positive ids go into a flat table
// indexed by the id itself: one load per lookup, nothing hashed and so nothing to collide.
// The table only grows over an id below twice its size, so it stays dense (at least one
// id per two slots' worth of growth), and never past a quarter of the input size, which
// keeps it (4 bytes a slot) within the input's size however the ids are chosen; a stream
// holds at most one object per six bytes, so sequential ids always fit. Every other id
// (negative, large, far ahead of the ones seen) goes to open addressing
// over 4-byte slots whose hash is salted with a per-map random value, so ids chosen to
// collide (say, all multiples of the table size) cost no more than sequential ones.
class IdMap {
public:
    explicit IdMap(std::size_t input_size = 0) : flat_limit_(input_size / 4) {}

    std::optional<std::uint32_t> find(std::int32_t id,
                                      std::span<const ObjectRecord> objects) const {
        const auto slot = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
        if (slot < flat_.size() && flat_[slot] != 0) {
            return flat_[slot] - 1;
        }
        return find_hashed(id, objects);
    }
    // Adds objects[index]; false when its id is present already.
    bool insert(std::uint32_t index, std::span<const ObjectRecord> objects) {
        const std::int32_t id = objects[index].id;
        const auto slot = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
        if (slot >= flat_.size() && !grow_flat(slot)) {
            return insert_hashed(index, objects);
        }
        // An id the flat table has just grown over may have gone to the hash before.
        if (flat_[slot] != 0 || (used_ != 0 && find_hashed(id, objects))) {
            return false;
        }
        flat_[slot] = index + 1;
        return true;
    }

private:
    // Object indices stay below 2^27: a stream holds at most one object per six bytes of
    // its at most 2^29.
    static constexpr unsigned index_bits = 27;
    static constexpr unsigned tag_bits = 32 - index_bits;
    static constexpr std::uint32_t index_mask = (1u << index_bits) - 1;

    // Grows the flat table over `slot` if that keeps it dense; false when the id is hashed.
    bool grow_flat(std::size_t slot);

    std::optional<std::uint32_t> find_hashed(std::int32_t id,
                                             std::span<const ObjectRecord> objects) const;
    bool insert_hashed(std::uint32_t index, std::span<const ObjectRecord> objects);
    std::uint64_t hash(std::int32_t id) const;
    static std::uint32_t tag_of(std::uint64_t hash);
    void place(std::uint32_t index, std::int32_t id);
    bool in_flat(std::uint32_t index, std::int32_t id) const;
    void grow_hashed(std::span<const ObjectRecord> objects);

    std::size_t flat_limit_;
    std::vector<std::uint32_t> flat_;  // index + 1 by id; 0 is empty
    std::vector<std::uint32_t> slots_; // hashed ids; allocated with the first one
    std::size_t used_ = 0;
    std::uint64_t salt_ = 0;
};

} // namespace eng::nrbf
