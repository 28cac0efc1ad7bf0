#pragma once
#include "engine/nrbf/ObjectRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace eng::nrbf {

// Object id -> index into the object table. Open addressing over 4-byte slots whose hash
// is salted with a per-map random value, so ids chosen to collide (say, all multiples of
// the table size) cost no more than sequential ones.
class IdMap {
public:
    IdMap();

    std::optional<std::uint32_t> find(std::int32_t id, std::span<const ObjectRecord> objects) const;
    // Adds objects[index]; false when its id is present already.
    bool insert(std::uint32_t index, std::span<const ObjectRecord> objects);

private:
    // Object indices stay below 2^27: a stream holds at most one object per six bytes of
    // its at most 2^29.
    static constexpr unsigned index_bits = 27;
    static constexpr unsigned tag_bits = 32 - index_bits;
    static constexpr std::uint32_t index_mask = (1u << index_bits) - 1;

    std::uint64_t hash(std::int32_t id) const;
    static std::uint32_t tag_of(std::uint64_t hash);
    void place(std::uint32_t index, std::int32_t id);
    void grow(std::span<const ObjectRecord> objects);

    std::vector<std::uint32_t> slots_; // 0 is empty
    std::size_t used_ = 0;
    std::uint64_t salt_;
};

} // namespace eng::nrbf
