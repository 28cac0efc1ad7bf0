#pragma once
#include <cstdint>

namespace eng::nrbf {

enum class ObjectKind : std::uint8_t { Class, String, PrimitiveArray, ObjectArray, Library };

// One object of a decoded stream, kept small (16 bytes) because a hostile file can hold
// one object per six bytes. `where` packs the kind into its top 3 bits; the low 29 bits are
// the class's index for classes and the record's offset in the input for everything else.
// [begin, end) is the object's stretch of the value store (classes, object arrays) or of
// the input (the raw elements of a primitive array).
struct ObjectRecord {
    static constexpr std::uint32_t kind_shift = 29;
    static constexpr std::uint32_t place_mask = (1u << kind_shift) - 1;

    std::int32_t id = 0;
    std::uint32_t where = 0;
    std::uint32_t begin = 0;
    std::uint32_t end = 0;

    ObjectKind kind() const { return static_cast<ObjectKind>(where >> kind_shift); }
    std::uint32_t place() const { return where & place_mask; }
    static std::uint32_t pack(ObjectKind kind, std::uint32_t place) {
        return (static_cast<std::uint32_t>(kind) << kind_shift) | place;
    }
};

// What a class definition record left for the objects of its class.
struct ClassMeta {
    std::uint32_t record_offset = 0; // the defining record's type byte
    std::uint32_t names_offset = 0;  // first member name
    std::uint32_t member_count = 0;
    std::uint32_t types_offset = 0; // first BinaryType byte; 0 when the record has no types
    std::uint32_t infos_offset = 0; // first additional type information
    std::int32_t library_id = 0;    // 0 for system classes
};

} // namespace eng::nrbf
