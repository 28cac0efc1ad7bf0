#pragma once
#include "engine/nrbf/ObjectRecord.h"

#include <array>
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
//
// A hashed id lands in its slot a few inserts after it arrives: insert only hashes it and
// prefetches the slot, so the cache miss of a table larger than the cache overlaps the
// parse of the next records instead of stalling this one. Until then it waits in a short
// queue that find also searches. A duplicate is therefore reported by the insert that
// places it, or by settle(), rather than by its own insert: each insert carries a note
// (the caller's way to say where the object was defined), and what comes back is the note
// of the object whose id was already taken, always the first such object in insert order.
// Notes are non-zero, so 0 means no duplicate (a plain integer: an optional returned from
// these calls was assembled on the stack and stalled the load that read it back).
class IdMap {
public:
    explicit IdMap(std::size_t input_size = 0) : flat_limit_(input_size / 4) {}

    std::optional<std::uint32_t> find(std::int32_t id,
                                      std::span<const ObjectRecord> objects) const {
        const auto slot = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
        if (slot < flat_.size() && flat_[slot] != 0) {
            return flat_[slot] - 1;
        }
        if (slots_.empty()) {
            return std::nullopt;
        }
        return find_hashed(id, objects);
    }

    // Adds objects[index]; the note of a duplicate found now, or 0 (see above).
    std::uint64_t insert(std::uint32_t index, std::span<const ObjectRecord> objects,
                         std::uint64_t note) {
        const std::int32_t id = objects[index].id;
        const auto slot = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
        // An id at or past twice the table's size is hashed without asking grow_flat.
        if (slot >= flat_.size() && (slot >= 2 * flat_.size() + 32 || !grow_flat(slot))) {
            return insert_hashed(index, objects, note);
        }
        if (slot >= lowest_hashed_) { // the flat table has grown over hashed ids
            if (auto earlier = settle(objects)) {
                return earlier;
            }
            if (find_hashed(id, objects)) {
                return note;
            }
        }
        if (flat_[slot] != 0) {
            return note;
        }
        flat_[slot] = index + 1;
        return 0;
    }

    // Places every id still queued; the note of the first duplicate among them, or 0.
    std::uint64_t settle(std::span<const ObjectRecord> objects);

private:
    // Object indices stay below 2^27: a stream holds at most one object per six bytes of
    // its at most 2^29.
    static constexpr unsigned index_bits = 27;
    static constexpr unsigned tag_bits = 32 - index_bits;
    static constexpr std::uint32_t index_mask = (1u << index_bits) - 1;
    // Deep enough to cover a miss to memory with the parse of the records behind it.
    static constexpr std::size_t queue_size = 8;

    struct Queued {
        std::uint64_t hash = 0;
        std::uint64_t note = 0;
        std::uint32_t index = 0;
    };

    // Grows the flat table over `slot` if that keeps it dense; false when the id is hashed.
    bool grow_flat(std::size_t slot);

    std::optional<std::uint32_t> find_hashed(std::int32_t id,
                                             std::span<const ObjectRecord> objects) const;
    std::uint64_t insert_hashed(std::uint32_t index, std::span<const ObjectRecord> objects,
                                std::uint64_t note);
    // Places the oldest queued id; its note when the id was taken, else 0.
    std::uint64_t place_oldest(std::span<const ObjectRecord> objects);
    std::uint64_t hash(std::int32_t id) const;
    static std::uint32_t tag_of(std::uint64_t hash);
    void place(std::uint32_t index, std::uint64_t hash);
    bool in_flat(std::uint32_t index, std::int32_t id) const;
    void grow_hashed(std::span<const ObjectRecord> objects, std::uint32_t end);

    std::size_t flat_limit_;
    std::vector<std::uint32_t> flat_;  // index + 1 by id; 0 is empty
    std::vector<std::uint32_t> slots_; // hashed ids; allocated with the first one
    std::size_t used_ = 0;
    std::uint64_t salt_ = 0;
    // The smallest id (as unsigned) ever hashed: a flat insert at or above it may meet an
    // id that went to the hash before the flat table reached it.
    std::size_t lowest_hashed_ = SIZE_MAX;
    std::array<Queued, queue_size> queue_{};
    std::size_t queue_head_ = 0; // the oldest queued id
    std::size_t queued_ = 0;
};

} // namespace eng::nrbf
