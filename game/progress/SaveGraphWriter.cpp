/*
 * Assembles save streams from NRBF records. The constructor appends a prefix that is encoded once,
 * the static functions build class layouts, and the instance functions append records while
 * drawing ids from one counter. Both list and reference_array write references to objects that do
 * not exist yet, so the caller has to write those objects afterwards under the ids returned. The
 * end record comes from finish, which therefore has to be the last call.
 */
#include "game/progress/SaveGraphWriter.h"

#include "game/progress/GameLibrary.h"

#include <array>

using eng::nrbf::ClassLayout;
using eng::nrbf::MemberInfo;
using eng::nrbf::PrimitiveType;
using eng::nrbf::TypeInfo;

namespace {

constexpr std::string_view list_class_prefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view int32_type_name =
    "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The library's full name; element types inside list class names carry it too, as the
// other writers of this format do. Built once: every save writes it.
const std::string& full_library_name() {
    static const std::string name =
        std::string(GameLibraryName) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    return name;
}

// Header and library record: the same opening bytes for every save.
const std::vector<std::uint8_t>& stream_prefix() {
    // Encoded on the first call and reused by later writers. The prefix uses up ids 1 and 2, which
    // is why the id counter starts at 3.
    static const std::vector<std::uint8_t> prefix = [] {
        eng::nrbf::Writer out(256);
        out.header(SaveGraphWriter::root_id);
        out.library(SaveGraphWriter::library_id, full_library_name());
        return out.take();
    }();
    return prefix;
}

// The order of these members is the order in which SaveGraphWriter::list writes the values;
// changing one without the other would put values under the wrong names.
ClassLayout list_layout(std::string_view list_class, const TypeInfo& items) {
    const std::array<MemberInfo, 3> members = {{
        {"_items", items},
        {"_size", TypeInfo::primitive_of(PrimitiveType::Int32)},
        {"_version", TypeInfo::primitive_of(PrimitiveType::Int32)},
    }};
    return ClassLayout::system(list_class, members);
}

} // namespace

SaveGraphWriter::SaveGraphWriter(std::size_t expected) : out_(expected) {
    out_.raw(stream_prefix());
}

std::string SaveGraphWriter::game_type_name(std::string_view class_name) {
    return std::string(class_name) + ", " + full_library_name();
}

std::string SaveGraphWriter::list_class_name(std::string_view element_type_name) {
    return std::string(list_class_prefix) + std::string(element_type_name) + "]]";
}

MemberInfo SaveGraphWriter::list_member(std::string_view name, const std::string& list_class) {
    return {name, TypeInfo::system_class(list_class)};
}

ClassLayout SaveGraphWriter::game_class(std::string_view name,
                                        std::span<const MemberInfo> members) {
    return ClassLayout::game(name, members, library_id);
}

ClassLayout SaveGraphWriter::class_list(std::string_view element_class) {
    const std::string array_class = std::string(element_class) + "[]";
    // For "PlayerCar" the items member has type "PlayerCar[]" tied to the library by id, while the
    // list's own name spells out the element with the full library name between "[[" and "]]".
    return list_layout(list_class_name(game_type_name(element_class)),
                       TypeInfo::game_class(array_class, library_id));
}

ClassLayout SaveGraphWriter::int32_list() {
    return list_layout(list_class_name(int32_type_name),
                       TypeInfo::primitive_array_of(PrimitiveType::Int32));
}

std::int32_t SaveGraphWriter::list(std::int32_t id, const ClassLayout& layout, std::int32_t count,
                                   std::int32_t version) {
    out_.class_record(id, layout);
    // The array takes its id here, before its entries take theirs in reference_array.
    const std::int32_t items = next_id();
    out_.member_reference(items);
    out_.int32(count);
    out_.int32(version);
    return items;
}

std::int32_t SaveGraphWriter::reference_array(std::int32_t id, std::string_view element_class,
                                              std::int32_t count, std::int32_t capacity) {
    out_.binary_array(id, capacity, TypeInfo::game_class(element_class, library_id));
    // Peeks at the counter without advancing it. With the counter at 5, a count of 3 and a
    // capacity of 4, it writes references 5, 6 and 7 and one null, then returns 5. With a count of
    // 0 the returned id has not been handed out and will go to the next object.
    const std::int32_t first = next_id_;
    for (std::int32_t i = 0; i < count; ++i) {
        out_.member_reference(next_id());
    }
    // The count must not exceed the capacity, or the run length turns negative.
    out_.null_run(capacity - count);
    return first;
}

std::vector<std::uint8_t> SaveGraphWriter::finish() {
    out_.message_end();
    return out_.take();
}
