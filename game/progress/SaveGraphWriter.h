#pragma once
#include "engine/nrbf/Writer.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The layout both save files share: header, the game library as id 2, ids handed out in
// order of first encounter, lists as `_items` / `_size` / `_version` objects, repeated
// classes by ClassWithId. The codecs drive it in breadth-first order.
class SaveGraphWriter {
public:
    static constexpr std::int32_t root_id = 1;
    static constexpr std::int32_t library_id = 2;

    SaveGraphWriter(); // writes the header and the library record
    eng::nrbf::Writer& out() { return out_; }
    std::int32_t next_id() { return next_id_++; }

    // "PlayerCar, RooftopBmxGame": how a list names its game-class element type.
    static std::string game_type_name(std::string_view class_name);
    static std::string list_class_name(std::string_view element_type_name);
    static eng::nrbf::MemberInfo list_member(std::string_view name, const std::string& list_class);

    // A list of game-class entries; its array id is handed out here.
    std::int32_t class_list(std::int32_t id, std::string_view element_class, std::int32_t count,
                            std::int32_t version);
    std::int32_t int32_list(std::int32_t id, std::int32_t count, std::int32_t version);
    // The array of a game-class list: one reference per entry (each gets the next id, the
    // first of them returned), then nulls up to the capacity.
    std::int32_t reference_array(std::int32_t id, std::string_view element_class,
                                 std::int32_t count, std::int32_t capacity);
    // The full class record for the first object of a class, ClassWithId after that.
    void class_record(std::int32_t id, std::int32_t& first_of_class, std::string_view name,
                      std::span<const eng::nrbf::MemberInfo> members);

    std::vector<std::uint8_t> finish();

private:
    eng::nrbf::Writer out_;
    std::int32_t next_id_ = 3;
    std::string scratch_;
};
