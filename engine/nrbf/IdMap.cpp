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

IdMap::IdMap() : slots_(16, 0), salt_(fresh_salt()) {}

std::size_t IdMap::slot_of(std::int32_t id) const {
    const auto key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(id));
    return static_cast<std::size_t>(mix(key ^ salt_)) & (slots_.size() - 1);
}

std::optional<std::uint32_t> IdMap::find(std::int32_t id,
                                         std::span<const ObjectRecord> objects) const {
    for (std::size_t s = slot_of(id);; s = (s + 1) & (slots_.size() - 1)) {
        const std::uint32_t entry = slots_[s];
        if (entry == 0) {
            return std::nullopt;
        }
        if (objects[entry - 1].id == id) {
            return entry - 1;
        }
    }
}

bool IdMap::insert(std::uint32_t index, std::span<const ObjectRecord> objects) {
    if ((used_ + 1) * 4 > slots_.size() * 3) { // keep the load at 3/4 or below
        grow(objects);
    }
    const std::int32_t id = objects[index].id;
    std::size_t s = slot_of(id);
    for (; slots_[s] != 0; s = (s + 1) & (slots_.size() - 1)) {
        if (objects[slots_[s] - 1].id == id) {
            return false;
        }
    }
    slots_[s] = index + 1;
    ++used_;
    return true;
}

void IdMap::grow(std::span<const ObjectRecord> objects) {
    std::vector<std::uint32_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    for (const std::uint32_t entry : old) {
        if (entry != 0) {
            std::size_t s = slot_of(objects[entry - 1].id);
            while (slots_[s] != 0) {
                s = (s + 1) & (slots_.size() - 1);
            }
            slots_[s] = entry;
        }
    }
}

} // namespace eng::nrbf
