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
    std::size_t slot_of(std::int32_t id) const;
    void grow(std::span<const ObjectRecord> objects);

    std::vector<std::uint32_t> slots_; // index + 1; 0 is empty
    std::size_t used_ = 0;
    std::uint64_t salt_;
};

} // namespace eng::nrbf
