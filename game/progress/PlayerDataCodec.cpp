/*
 * Writes the player's record as an NRBF object graph and reads such a graph back into a record.
 * The member tables join names to fields, and from them come the name lists used for matching and
 * the layout of a car; the record's and the environment's layouts are spelled out by hand. Encode
 * writes the record, then the list objects, their arrays and last the entries, handing out ids on
 * the way. Decode walks the members in the order the stream has them and uses the matched field
 * index to pick the target, so a different order or an unknown member is tolerated. Class
 * descriptions are built once and shared by both directions.
 */
#include "game/progress/PlayerDataCodec.h"

#include "engine/nrbf/Reader.h"
#include "game/progress/SaveGraphReader.h"
#include "game/progress/SaveGraphWriter.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

using eng::nrbf::MemberInfo;
using eng::nrbf::PrimitiveType;
using eng::nrbf::TypeInfo;

namespace {

using Record = PlayerDataSerializeable;

// Both directions use these class names: the layouts write them into the stream, and the reader
// asks for them. Renaming one changes the format.
constexpr std::string_view record_class = "PlayerDataSerializeable";
constexpr std::string_view car_class = "PlayerCar";
constexpr std::string_view environment_class = "PlayerEnvironment";
constexpr std::string_view int32_type = "System.Int32";

// The record's plain members by name, for reading them back in any order.
constexpr std::array<std::pair<std::string_view, std::int32_t Record::*>, 10> record_ints = {{
    {"PlayerGold", &Record::PlayerGold},
    {"PlayerCash", &Record::PlayerCash},
    {"Rank", &Record::Rank},
    {"xpoints", &Record::xpoints},
    {"CurrentSelectedVehicle", &Record::CurrentSelectedVehicle},
    {"CurrentMode", &Record::CurrentMode},
    {"CurrentEnvironment", &Record::CurrentEnvironment},
    {"SelectedControl", &Record::SelectedControl},
    {"currentSelectLevel", &Record::currentSelectLevel},
    {"LastUnlockedLevel", &Record::LastUnlockedLevel},
}};
// In the joint field numbering these follow the ten integers, so isSoundOn is field 10 and
// isNotFirstTime is field 13.
constexpr std::array<std::pair<std::string_view, bool Record::*>, 4> record_bools = {{
    {"isSoundOn", &Record::isSoundOn},
    {"isPromoClicked", &Record::isPromoClicked},
    {"isRateUSDone", &Record::isRateUSDone},
    {"isNotFirstTime", &Record::isNotFirstTime},
}};
// The order within the three car tables, and ints before floats before bools, is also the order in
// the stream. car_layout, write_car and the fast path of read_car all walk the tables this way, so
// an entry added here reaches all of them.
constexpr std::array<std::pair<std::string_view, std::int32_t PlayerCar::*>, 4> car_ints = {{
    {"ID", &PlayerCar::ID},
    {"UnlockPrice", &PlayerCar::UnlockPrice},
    {"UpgradePrice", &PlayerCar::UpgradePrice},
    {"UpgradeLevel", &PlayerCar::UpgradeLevel},
}};
constexpr std::array<std::pair<std::string_view, float PlayerCar::*>, 4> car_floats = {{
    {"Speed", &PlayerCar::Speed},
    {"Acceleration", &PlayerCar::Acceleration},
    {"Control", &PlayerCar::Control},
    {"N2O", &PlayerCar::N2O},
}};
constexpr std::array<std::pair<std::string_view, bool PlayerCar::*>, 2> car_bools = {{
    {"isLocked", &PlayerCar::isLocked},
    {"isFullyUpgraded", &PlayerCar::isFullyUpgraded},
}};

// Member names by field index, for matching a class's names once (see ClassFields): the
// tables above in order, then the record's other members.
constexpr std::size_t record_best_time = record_ints.size() + record_bools.size();
// Fields 0 to 9 are the integers, 10 to 13 the bools, 14 is BestTime and 15 to 17 are the lists.
// Decode and read_record_member rely on these positions relative to record_best_time, so the last
// four names must keep their order.
constexpr auto record_fields = [] {
    std::array<std::string_view, record_best_time + 4> names{};
    std::size_t at = 0;
    for (const auto& entry : record_ints) {
        names[at++] = entry.first;
    }
    for (const auto& entry : record_bools) {
        names[at++] = entry.first;
    }
    names[at++] = "BestTime";
    names[at++] = "CarsList";
    names[at++] = "StarsList";
    names[at++] = "envioronmentList";
    return names;
}();
// Gives fields 0 to 3 to the ints, 4 to 7 to the floats and 8 and 9 to the bools; read_car
// subtracts the table sizes to get back to a table entry.
constexpr auto car_fields = [] {
    std::array<std::string_view, car_ints.size() + car_floats.size() + car_bools.size()> names{};
    std::size_t at = 0;
    for (const auto& entry : car_ints) {
        names[at++] = entry.first;
    }
    for (const auto& entry : car_floats) {
        names[at++] = entry.first;
    }
    for (const auto& entry : car_bools) {
        names[at++] = entry.first;
    }
    return names;
}();
// read_environment uses the positions 0, 1 and 2 as plain numbers, and environment_layout lists
// the same order, so all three must agree.
constexpr std::array<std::string_view, 3> environment_fields = {"ID", "UnlockPrice", "isLocked"};

MemberInfo int32_member(std::string_view name) {
    return {name, TypeInfo::primitive_of(PrimitiveType::Int32)};
}
MemberInfo single_member(std::string_view name) {
    return {name, TypeInfo::primitive_of(PrimitiveType::Single)};
}
MemberInfo bool_member(std::string_view name) {
    return {name, TypeInfo::primitive_of(PrimitiveType::Boolean)};
}

// Every class record a save writes, encoded on the first save.
struct Layouts {
    eng::nrbf::ClassLayout record, car, environment;
    eng::nrbf::ClassLayout cars, stars, environments; // the lists
    std::size_t fixed_bytes = 0; // all of them, plus the header and library records
    // The same classes as the decoder expects them, so a file of ours matches at once.
    ClassFields::KnownLayout record_known, car_known, environment_known;

    Layouts()
        : record(record_layout()), car(car_layout()), environment(environment_layout()),
          cars(SaveGraphWriter::class_list(car_class)), stars(SaveGraphWriter::int32_list()),
          environments(SaveGraphWriter::class_list(environment_class)) {
        // Only the variable-length class descriptions are added up here; the entries' share
        // depends on the record and is added in expected_size.
        for (const auto* layout : {&record, &car, &environment, &cars, &stars, &environments}) {
            fixed_bytes += layout->tail.size();
        }
        fixed_bytes += 256;
        // Each known layout pairs a field name list with the layout written for that class. For
        // the record the two orders differ: CarsList is the fifth member in the stream but field
        // 15 in record_fields.
        record_known = ClassFields::KnownLayout::of(record_fields, record);
        car_known = ClassFields::KnownLayout::of(car_fields, car);
        environment_known = ClassFields::KnownLayout::of(environment_fields, environment);
    }

    // The order of the members here is the order in which write_record must write the values. An
    // object's values carry no names in the stream, so a swap in just one of the two places would
    // put values under the wrong members.
    static eng::nrbf::ClassLayout record_layout() {
        // A list's type name contains the full type name of its elements, so the three names are
        // put together here before the member table that uses them.
        const std::string cars =
            SaveGraphWriter::list_class_name(SaveGraphWriter::game_type_name(car_class));
        const std::string stars =
            SaveGraphWriter::list_class_name("System.Int32, mscorlib, Version=4.0.0.0, "
                                             "Culture=neutral, PublicKeyToken=b77a5c561934e089");
        const std::string environments =
            SaveGraphWriter::list_class_name(SaveGraphWriter::game_type_name(environment_class));
        const std::array<MemberInfo, 18> members = {{
            int32_member("PlayerGold"),
            int32_member("PlayerCash"),
            int32_member("Rank"),
            int32_member("xpoints"),
            SaveGraphWriter::list_member("CarsList", cars),
            SaveGraphWriter::list_member("StarsList", stars),
            SaveGraphWriter::list_member("envioronmentList", environments),
            int32_member("CurrentSelectedVehicle"),
            int32_member("CurrentMode"),
            int32_member("CurrentEnvironment"),
            int32_member("SelectedControl"),
            bool_member("isSoundOn"),
            bool_member("isPromoClicked"),
            int32_member("currentSelectLevel"),
            bool_member("isRateUSDone"),
            bool_member("isNotFirstTime"),
            int32_member("LastUnlockedLevel"),
            single_member("BestTime"),
        }};
        return SaveGraphWriter::game_class(record_class, members);
    }
    // Built from the same tables that write_car walks, so the description and the values cannot
    // drift apart.
    static eng::nrbf::ClassLayout car_layout() {
        std::array<MemberInfo, car_fields.size()> members;
        std::size_t at = 0;
        for (const auto& [name, field] : car_ints) {
            members[at++] = int32_member(name);
        }
        for (const auto& [name, field] : car_floats) {
            members[at++] = single_member(name);
        }
        for (const auto& [name, field] : car_bools) {
            members[at++] = bool_member(name);
        }
        return SaveGraphWriter::game_class(car_class, members);
    }
    // Written out by hand, so it must be kept in step with environment_fields and with the three
    // writes in write_environment.
    static eng::nrbf::ClassLayout environment_layout() {
        const std::array<MemberInfo, 3> members = {{
            int32_member("ID"),
            int32_member("UnlockPrice"),
            bool_member("isLocked"),
        }};
        return SaveGraphWriter::game_class(environment_class, members);
    }
};

const Layouts& layouts() {
    // Built on the first call, from either direction, and kept until the program ends. C++ runs
    // this initialisation once even if two threads arrive together, and the object's lasting life
    // lets Matches hold pointers into it.
    static const Layouts built;
    return built;
}

// The list must be set, as it is dereferenced without a test. The result is never below the count,
// since the array written later has to hold all the entries: 5 entries with a stored capacity of 4
// give 5.
template <class List> std::int32_t capacity_of(const std::optional<List>& list) {
    const auto count = static_cast<std::int32_t>(list->Count());
    return list->Capacity() < count ? count : list->Capacity();
}

void write_list_reference(eng::nrbf::Writer& out, std::int32_t id) {
    // Id 0 marks a list the record does not have. It is written as null, which the decoder reads
    // back as nullopt and not as an empty list.
    if (id == 0) {
        out.object_null();
    } else {
        out.member_reference(id);
    }
}

// The ids one Encode call hands out or collects. A zero in the list ids means that the list is
// absent, and the first entry ids start at zero until entries are written.
struct ListIds {
    std::int32_t cars = 0, stars = 0, environments = 0;                // list objects
    std::int32_t car_items = 0, star_items = 0, environment_items = 0; // their arrays
    std::int32_t first_car = 0, first_environment = 0;                 // entry objects
};

// Writes the root object, which must come first. It refers to the lists by id before they are
// written, so Encode has to assign the list ids beforehand.
void write_record(SaveGraphWriter& save, const Layouts& layouts, const Record& r,
                  const ListIds& ids) {
    auto& out = save.out();
    out.class_record(SaveGraphWriter::root_id, layouts.record);
    out.int32(r.PlayerGold);
    out.int32(r.PlayerCash);
    out.int32(r.Rank);
    out.int32(r.xpoints);
    // The three references stand between xpoints and CurrentSelectedVehicle, where record_layout
    // puts them.
    write_list_reference(out, ids.cars);
    write_list_reference(out, ids.stars);
    write_list_reference(out, ids.environments);
    out.int32(r.CurrentSelectedVehicle);
    out.int32(r.CurrentMode);
    out.int32(r.CurrentEnvironment);
    out.int32(r.SelectedControl);
    out.boolean(r.isSoundOn);
    out.boolean(r.isPromoClicked);
    out.int32(r.currentSelectLevel);
    out.boolean(r.isRateUSDone);
    out.boolean(r.isNotFirstTime);
    out.int32(r.LastUnlockedLevel);
    out.single(r.BestTime);
}

void write_car(SaveGraphWriter& save, const Layouts& layouts, std::int32_t id, std::int32_t& first,
               const PlayerCar& car) {
    // `first` is one variable shared by all the cars of a save and is separate from the one for
    // environments, because the two classes have different layouts.
    save.class_record(id, first, layouts.car);
    auto& out = save.out();
    for (const auto& [name, field] : car_ints) {
        out.int32(car.*field);
    }
    for (const auto& [name, field] : car_floats) {
        out.single(car.*field);
    }
    for (const auto& [name, field] : car_bools) {
        out.boolean(car.*field);
    }
}

void write_environment(SaveGraphWriter& save, const Layouts& layouts, std::int32_t id,
                       std::int32_t& first, const PlayerEnvironment& environment) {
    // The three values below must follow the order of environment_layout.
    save.class_record(id, first, layouts.environment);
    save.out().int32(environment.ID);
    save.out().int32(environment.UnlockPrice);
    save.out().boolean(environment.isLocked);
}

// An upper bound of the stream's size for most records, so it is written into one
// allocation: the class records, and per entry its reference, ClassWithId and values.
std::size_t expected_size(const Layouts& layouts, const Record& r) {
    std::size_t size = layouts.fixed_bytes;
    if (r.CarsList) {
        // A car takes 34 bytes of values (eight 4-byte numbers and two bools), 5 for its reference
        // and 9 for its ClassWithId, 48 in all, so five cars add 240. Capacity is used instead of
        // count because the arrays are written at their full capacity.
        size += 48 * static_cast<std::size_t>(capacity_of(r.CarsList));
    }
    if (r.StarsList) {
        size += 4 * static_cast<std::size_t>(capacity_of(r.StarsList));
    }
    if (r.envioronmentList) {
        // Here the values take 9 bytes, and with the reference and the ClassWithId that makes 23,
        // rounded up to 24.
        size += 24 * static_cast<std::size_t>(capacity_of(r.envioronmentList));
    }
    return size;
}

// What a stream that carries none of the record's members reads as.
Record blank_record() {
    Record r;
    // Sets the members to zero explicitly, so whatever starting values the record type has do not
    // show through where a stream lacks a member. The lists stay as the type starts them.
    for (const auto& [name, field] : record_ints) {
        r.*field = 0;
    }
    for (const auto& [name, field] : record_bools) {
        r.*field = false;
    }
    r.BestTime = 0.0f;
    return r;
}

using eng::nrbf::Value;
using Handle = SaveGraphReader::Handle;

// The decode's per-class matches, one for each game class it reads.
struct Matches {
    // Made anew for each Decode, while the known layouts they point to live in the static Layouts.
    // Asking for them here builds them even if nothing has been saved yet.
    ClassFields record{record_class, record_fields, &layouts().record_known};
    ClassFields car{car_class, car_fields, &layouts().car_known};
    ClassFields environment{environment_class, environment_fields, &layouts().environment_known};
};

// The entry readers fill an entry where it lives in its list: a freshly built entry
// copied into the list is loaded wide right after its fields were stored narrow, a
// store-forwarding stall per entry.
void read_car(const SaveGraphReader& in, ClassFields& fields, Handle from, const Value& value,
              PlayerCar& car) {
    const Handle object = fields.object(in, from, value);
    auto members = in.graph().members(object);
    // On this path the members arrive in the order of car_fields, so the three loops just count
    // `field` from 0 to 9 and must visit the tables in the order in which car_fields joins them.
    if (fields.in_order()) { // the layout every writer of ours uses: no per-member dispatch
        std::uint8_t field = 0;
        for (const auto& [name, member] : car_ints) {
            car.*member = in.int32(object, fields.name(field++), members);
        }
        for (const auto& [name, member] : car_floats) {
            car.*member = in.single(object, fields.name(field++), members);
        }
        for (const auto& [name, member] : car_bools) {
            car.*member = in.boolean(object, fields.name(field++), members);
        }
        return;
    }
    // For any other layout, each stream member brings its field index, or `unknown`. A member the
    // stream lacks is never visited, so the car keeps the zero or false that PlayerCar starts
    // with.
    for (const std::uint8_t field : fields.positions()) {
        // The value is taken before the field is looked at, so that an unknown member is stepped
        // over and the next one is read from the right place. Field 5 then goes to car_floats[1],
        // Acceleration, and field 9 to car_bools[1], isFullyUpgraded.
        const Value v = members.next_value();
        if (field < car_ints.size()) {
            car.*car_ints[field].second = in.int32(object, fields.name(field), v);
        } else if (field < car_ints.size() + car_floats.size()) {
            car.*car_floats[field - car_ints.size()].second =
                in.single(object, fields.name(field), v);
        } else if (field != ClassFields::unknown) {
            car.*car_bools[field - car_ints.size() - car_floats.size()].second =
                in.boolean(object, fields.name(field), v);
        }
    }
}

void read_environment(const SaveGraphReader& in, ClassFields& fields, Handle from,
                      const Value& value, PlayerEnvironment& environment) {
    const Handle object = fields.object(in, from, value);
    auto members = in.graph().members(object);
    // The same two paths as in read_car, with the three fields written out instead of taken from
    // tables.
    if (fields.in_order()) {
        environment.ID = in.int32(object, fields.name(0), members);
        environment.UnlockPrice = in.int32(object, fields.name(1), members);
        environment.isLocked = in.boolean(object, fields.name(2), members);
        return;
    }
    for (const std::uint8_t field : fields.positions()) {
        // Taken for unknown members too; these match none of the branches below and are dropped.
        const Value v = members.next_value();
        if (field == 0) {
            environment.ID = in.int32(object, fields.name(field), v);
        } else if (field == 1) {
            environment.UnlockPrice = in.int32(object, fields.name(field), v);
        } else if (field == 2) {
            environment.isLocked = in.boolean(object, fields.name(field), v);
        }
    }
}

template <class T, class ReadEntry>
std::optional<RecordList<T>> read_class_list(const SaveGraphReader& in, Handle from,
                                             const Value& value, ClassFields& fields,
                                             std::string_view class_name, ReadEntry read_entry) {
    // A null list stays apart from an empty one: nullopt makes Encode write null again, while an
    // empty list is written as a list object with its array.
    if (value.kind == Value::Kind::Null) {
        return std::nullopt;
    }
    const auto list = in.list(from, value, class_name);
    std::vector<T> entries;
    entries.reserve(in.reservation(list));
    // A default entry is appended first and then filled through the reference. That reference is
    // good only until the next entry is appended, as the vector may move its storage, so
    // read_entry must not keep it.
    in.class_entries(list, class_name, [&](Handle items, const Value& entry) {
        read_entry(in, fields, items, entry, entries.emplace_back());
    });
    // The stored capacity and version go along with the entries because Encode writes both back
    // out.
    return RecordList<T>::FromStored(std::move(entries), list.capacity, list.version);
}

// Stars are plain integers inside the array, not objects, so there is no class to match and no
// entry reader.
std::optional<RecordList<std::int32_t>> read_star_list(const SaveGraphReader& in, Handle from,
                                                       const Value& value) {
    if (value.kind == Value::Kind::Null) {
        return std::nullopt;
    }
    const auto list = in.list(from, value, int32_type);
    return RecordList<std::int32_t>::FromStored(in.int32_entries(list), list.capacity,
                                                list.version);
}

void read_record_member(const SaveGraphReader& in, Matches& matches, Handle root,
                        std::uint8_t field, const Value& v, Record& r) {
    const std::string_view name = matches.record.name(field);
    // Chooses the target by the ranges of record_fields. The last branch takes whatever is left,
    // so a caller must keep `unknown` out, as Decode does; otherwise a foreign member would be
    // read as the environment list.
    if (field < record_ints.size()) {
        r.*record_ints[field].second = in.int32(root, name, v);
    } else if (field < record_best_time) {
        r.*record_bools[field - record_ints.size()].second = in.boolean(root, name, v);
    } else if (field == record_best_time) {
        r.BestTime = in.single(root, name, v);
    } else if (field == record_best_time + 1) {
        r.CarsList = read_class_list<PlayerCar>(in, root, v, matches.car, car_class, read_car);
    } else if (field == record_best_time + 2) {
        r.StarsList = read_star_list(in, root, v);
    } else {
        r.envioronmentList = read_class_list<PlayerEnvironment>(
            in, root, v, matches.environment, environment_class, read_environment);
    }
}

} // namespace

std::vector<std::uint8_t> PlayerDataCodec::Encode(const PlayerDataSerializeable& record) {
    // The leading :: is needed because the local variable hides the function of the same name.
    const Layouts& layouts = ::layouts();
    SaveGraphWriter save(expected_size(layouts, record));
    ListIds ids;
    // Ids in order of first encounter: the record's three list references, then each
    // list's array, then the entries as their array references them.
    ids.cars = record.CarsList ? save.next_id() : 0;
    ids.stars = record.StarsList ? save.next_id() : 0;
    ids.environments = record.envioronmentList ? save.next_id() : 0;
    write_record(save, layouts, record, ids);
    // Each call writes one list object and returns the id of its array. The arrays themselves come
    // only after all three list objects, so these ids are kept in `ids` until then.
    if (record.CarsList) {
        ids.car_items =
            save.list(ids.cars, layouts.cars, static_cast<std::int32_t>(record.CarsList->Count()),
                      record.CarsList->Version());
    }
    if (record.StarsList) {
        ids.star_items = save.list(ids.stars, layouts.stars,
                                   static_cast<std::int32_t>(record.StarsList->Count()),
                                   record.StarsList->Version());
    }
    if (record.envioronmentList) {
        ids.environment_items =
            save.list(ids.environments, layouts.environments,
                      static_cast<std::int32_t>(record.envioronmentList->Count()),
                      record.envioronmentList->Version());
    }
    // The id of the first car object, which the array's references count up from. It is not the
    // same as ids.first_car, which write_car passes along with the class layout.
    std::int32_t first_car_id = 0;
    std::int32_t first_environment_id = 0;
    if (record.CarsList) {
        // Returns the id of the first entry. The entries are written further down with ids rising
        // by one from it in list order, and they must match the references made here.
        first_car_id = save.reference_array(ids.car_items, car_class,
                                            static_cast<std::int32_t>(record.CarsList->Count()),
                                            capacity_of(record.CarsList));
    }
    if (record.StarsList) {
        const std::int32_t capacity = capacity_of(record.StarsList);
        auto& out = save.out();
        // The integers are stored directly in the array, so it needs no entry ids and no later
        // pass.
        out.array_single_primitive(ids.star_items, PrimitiveType::Int32, capacity);
        for (const std::int32_t stars : *record.StarsList) {
            out.int32(stars);
        }
        // The array is declared with `capacity` elements, so unused places must be filled or the
        // records after it would be read from the wrong position: 15 stars with a capacity of 16
        // need one zero.
        for (auto i = static_cast<std::int32_t>(record.StarsList->Count()); i < capacity; ++i) {
            out.int32(0);
        }
    }
    if (record.envioronmentList) {
        first_environment_id =
            save.reference_array(ids.environment_items, environment_class,
                                 static_cast<std::int32_t>(record.envioronmentList->Count()),
                                 capacity_of(record.envioronmentList));
    }
    // Cars go out before environments, as their ids were assigned in that order by the two
    // reference arrays.
    if (record.CarsList) {
        std::int32_t id = first_car_id;
        for (const PlayerCar& car : *record.CarsList) {
            write_car(save, layouts, id++, ids.first_car, car);
        }
    }
    if (record.envioronmentList) {
        std::int32_t id = first_environment_id;
        for (const PlayerEnvironment& environment : *record.envioronmentList) {
            write_environment(save, layouts, id++, ids.first_environment, environment);
        }
    }
    return save.finish();
}

PlayerDataSerializeable PlayerDataCodec::Decode(std::span<const std::uint8_t> bytes) {
    // The temporary graph lives until the inner Decode has returned, so the handles and values
    // taken from it stay valid throughout.
    return Decode(eng::nrbf::Reader::read(bytes));
}

PlayerDataSerializeable PlayerDataCodec::Decode(const eng::nrbf::Graph& graph) {
    const SaveGraphReader in(graph);
    Matches matches;
    const Handle root = in.root(record_class);
    // Must run before positions() is used below, which gives one field index for each member in
    // the order of the stream.
    matches.record.match(graph, root);
    // Starts from zeros, so a member the stream does not have reads as 0 or false.
    Record record = blank_record();
    auto members = graph.members(root);
    for (const std::uint8_t field : matches.record.positions()) {
        // The record's plain values are taken by their type, without building a Value.
        // (ClassFields::unknown is above every field index, so it falls to the last case.)
        if (field < record_ints.size()) {
            record.*record_ints[field].second = in.int32(root, matches.record.name(field), members);
        } else if (field < record_best_time) {
            record.*record_bools[field - record_ints.size()].second =
                in.boolean(root, matches.record.name(field), members);
        } else if (field == record_best_time) {
            record.BestTime = in.single(root, matches.record.name(field), members);
        } else {
            // Consumed even when the member is unknown; skipping it would shift every later member
            // by one.
            const Value v = members.next_value();
            if (field != ClassFields::unknown) {
                read_record_member(in, matches, root, field, v, record);
            }
        }
    }
    return record;
}
