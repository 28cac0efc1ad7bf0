#pragma once
#include "engine/nrbf/Writer.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The layout both save files share: header, the game library as id 2, ids handed out in
// order of first encounter, lists as `_items` / `_size` / `_version` objects, repeated
// classes by ClassWithId. The codecs drive it in breadth-first order, with each class
// record encoded once (ClassLayout) and only the values written per save.
class SaveGraphWriter {
public:
    static constexpr std::int32_t root_id = 1;
    static constexpr std::int32_t library_id = 2;

    // Writes the header and the library record; `expected` is the stream's likely size.
    explicit SaveGraphWriter(std::size_t expected = 1024);
    eng::nrbf::Writer& out() { return out_; }
    std::int32_t next_id() { return next_id_++; }

    // "PlayerCar, RooftopBmxGame": how a list names its game-class element type.
    static std::string game_type_name(std::string_view class_name);
    static std::string list_class_name(std::string_view element_type_name);
    static eng::nrbf::MemberInfo list_member(std::string_view name, const std::string& list_class);
    // A game class in the game library.
    static eng::nrbf::ClassLayout game_class(std::string_view name,
                                             std::span<const eng::nrbf::MemberInfo> members);
    // The class record of a list of game-class entries, and of a list of Int32 entries.
    static eng::nrbf::ClassLayout class_list(std::string_view element_class);
    static eng::nrbf::ClassLayout int32_list();

    // A list object of class `layout`; its array id is handed out here.
    std::int32_t list(std::int32_t id, const eng::nrbf::ClassLayout& layout, std::int32_t count,
                      std::int32_t version);
    // The array of a game-class list: one reference per entry (each gets the next id, the
    // first of them returned), then nulls up to the capacity.
    std::int32_t reference_array(std::int32_t id, std::string_view element_class,
                                 std::int32_t count, std::int32_t capacity);
    // The full class record for the first object of a class, ClassWithId after that.
    void class_record(std::int32_t id, std::int32_t& first_of_class,
                      const eng::nrbf::ClassLayout& layout) {
        if (first_of_class == 0) {
            first_of_class = id;
            out_.class_record(id, layout);
        } else {
            out_.class_with_id(id, first_of_class);
        }
    }

    std::vector<std::uint8_t> finish();

private:
    eng::nrbf::Writer out_;
    std::int32_t next_id_ = 3;
};
