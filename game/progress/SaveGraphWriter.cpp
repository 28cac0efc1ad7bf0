#include "game/progress/SaveGraphWriter.h"

#include "game/progress/GameLibrary.h"

#include <array>

using eng::nrbf::BinaryType;
using eng::nrbf::MemberInfo;
using eng::nrbf::PrimitiveType;
using eng::nrbf::TypeInfo;

namespace {
constexpr std::string_view list_class_prefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view int32_type_name =
    "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
} // namespace

namespace {
// The library's full name; element types inside list class names carry it too, as the
// other writers of this format do. Built once: every save writes it.
const std::string& full_library_name() {
    static const std::string name =
        std::string(GameLibraryName) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    return name;
}
} // namespace

SaveGraphWriter::SaveGraphWriter() {
    out_.header(root_id);
    out_.library(library_id, full_library_name());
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

std::int32_t SaveGraphWriter::class_list(std::int32_t id, std::string_view element_class,
                                         std::int32_t count, std::int32_t version) {
    // Both names go to the one scratch buffer, so a save builds no strings of its own.
    scratch_.assign(list_class_prefix);
    scratch_.append(element_class).append(", ").append(full_library_name()).append("]]");
    const std::size_t array_at = scratch_.size();
    scratch_.append(element_class).append("[]");
    const std::string_view names = scratch_;
    const std::string_view list_class = names.substr(0, array_at);
    const std::string_view array_class = names.substr(array_at);
    const std::array<MemberInfo, 3> members = {{
        {"_items", TypeInfo::game_class(array_class, library_id)},
        {"_size", TypeInfo::primitive_of(PrimitiveType::Int32)},
        {"_version", TypeInfo::primitive_of(PrimitiveType::Int32)},
    }};
    out_.system_class_with_members_and_types(id, list_class, members);
    const std::int32_t items = next_id();
    out_.member_reference(items);
    out_.int32(count);
    out_.int32(version);
    return items;
}

std::int32_t SaveGraphWriter::int32_list(std::int32_t id, std::int32_t count,
                                         std::int32_t version) {
    static const std::string list_class = list_class_name(int32_type_name);
    const std::array<MemberInfo, 3> members = {{
        {"_items", TypeInfo::primitive_array_of(PrimitiveType::Int32)},
        {"_size", TypeInfo::primitive_of(PrimitiveType::Int32)},
        {"_version", TypeInfo::primitive_of(PrimitiveType::Int32)},
    }};
    out_.system_class_with_members_and_types(id, list_class, members);
    const std::int32_t items = next_id();
    out_.member_reference(items);
    out_.int32(count);
    out_.int32(version);
    return items;
}

std::int32_t SaveGraphWriter::reference_array(std::int32_t id, std::string_view element_class,
                                              std::int32_t count, std::int32_t capacity) {
    out_.binary_array(id, capacity, TypeInfo::game_class(element_class, library_id));
    const std::int32_t first = next_id_;
    for (std::int32_t i = 0; i < count; ++i) {
        out_.member_reference(next_id());
    }
    out_.null_run(capacity - count);
    return first;
}

void SaveGraphWriter::class_record(std::int32_t id, std::int32_t& first_of_class,
                                   std::string_view name, std::span<const MemberInfo> members) {
    if (first_of_class == 0) {
        first_of_class = id;
        out_.class_with_members_and_types(id, name, members, library_id);
    } else {
        out_.class_with_id(id, first_of_class);
    }
}

std::vector<std::uint8_t> SaveGraphWriter::finish() {
    out_.message_end();
    return out_.take();
}
