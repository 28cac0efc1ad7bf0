#pragma once
#include <cstdint>
#include <functional>

namespace eng {

// Identifies one engine object (scene object or component). The generation changes every
// time a slot is reused, so an id kept after its object was destroyed never finds the
// new occupant: it reads as absent.
struct ObjectId {
    std::uint32_t index = 0; // slot in the object table; 0 is never used
    std::uint32_t generation = 0;

    bool is_null() const { return index == 0; }
    bool operator==(const ObjectId&) const = default;
};

} // namespace eng

template <> struct std::hash<eng::ObjectId> {
    std::size_t operator()(const eng::ObjectId& id) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
    }
};
