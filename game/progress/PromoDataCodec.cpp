/*
 * Converts the promotion list to and from the .NET binary object format (NRBF). Encoding writes
 * the root record, the list object, its array and then one record per promotion, giving out object
 * ids on the way. Decoding goes through a graph of the stream and finds members by name, so their
 * stored order does not matter. Both directions carry the list's capacity and modification counter
 * along with its entries.
 */
#include "game/progress/PromoDataCodec.h"

#include "engine/nrbf/Reader.h"
#include "game/progress/SaveGraphReader.h"
#include "game/progress/SaveGraphWriter.h"

#include <array>
#include <string>
#include <string_view>

using eng::nrbf::Member;
using eng::nrbf::MemberInfo;
using eng::nrbf::PrimitiveType;
using eng::nrbf::TypeInfo;

namespace {

// Decode compares the root's class name with this text exactly, so the spelling is part of the
// file format.
constexpr std::string_view root_class = "PromoDataSrialized";
constexpr std::string_view promo_class = "PromoDataSerializeableScript";

// The class records a promotion file writes, encoded on the first save.
struct Layouts {
    eng::nrbf::ClassLayout root = root_layout();
    eng::nrbf::ClassLayout promo = promo_layout();
    eng::nrbf::ClassLayout list = SaveGraphWriter::class_list(promo_class);

    static eng::nrbf::ClassLayout root_layout() {
        const std::string list_class =
            SaveGraphWriter::list_class_name(SaveGraphWriter::game_type_name(promo_class));
        const std::array<MemberInfo, 1> members = {
            {SaveGraphWriter::list_member("PromoListList", list_class)}};
        return SaveGraphWriter::game_class(root_class, members);
    }
    // Records hold values without names, so this order and these types must match the writes in
    // write_promo.
    static eng::nrbf::ClassLayout promo_layout() {
        const std::array<MemberInfo, 3> members = {{
            {"Id", TypeInfo::primitive_of(PrimitiveType::Int32)},
            {"gameLink", TypeInfo::of(eng::nrbf::BinaryType::String)},
            {"isPromoClicked", TypeInfo::primitive_of(PrimitiveType::Boolean)},
        }};
        return SaveGraphWriter::game_class(promo_class, members);
    }
};

const Layouts& layouts() {
    // Built once, on the first call; the reference stays good for later saves.
    static const Layouts built;
    return built;
}

// Encode starts `first` at 0 and passes the same variable for each entry of the list, so
// class_record can carry it from one record to the next.
void write_promo(SaveGraphWriter& save, std::int32_t id, std::int32_t& first,
                 const PromoDataSerializeableScript& promo) {
    save.class_record(id, first, layouts().promo);
    auto& out = save.out();
    out.int32(promo.Id);
    // An absent link is stored as null, which text() reads back as nullopt.
    if (promo.gameLink) {
        out.object_string(save.next_id(), *promo.gameLink); // the next free id, inline
    } else {
        out.object_null();
    }
    out.boolean(promo.isPromoClicked);
}

// read_promo tests for these positions by number: 0 is Id, 1 is gameLink, 2 is isPromoClicked.
// Change both together.
constexpr std::array<std::string_view, 3> promo_fields = {"Id", "gameLink", "isPromoClicked"};

// positions() gives, for each stored member, its index in promo_fields. A record stored as
// gameLink, Id, isPromoClicked yields 1, 0, 2. A member missing from the record leaves the default
// value in place.
PromoDataSerializeableScript read_promo(const SaveGraphReader& in, ClassFields& fields,
                                        SaveGraphReader::Handle from,
                                        const eng::nrbf::Value& value) {
    const auto object = fields.object(in, from, value);
    PromoDataSerializeableScript promo;
    auto members = in.graph().members(object);
    for (const std::uint8_t field : fields.positions()) {
        // Taken before the field is tested, so that a member with an unknown name is still
        // consumed and the values stay in step with the positions.
        const eng::nrbf::Value v = members.next_value();
        if (field == 0) {
            promo.Id = in.int32(object, fields.name(field), v);
        } else if (field == 1) {
            promo.gameLink = in.text(object, v);
        } else if (field == 2) {
            promo.isPromoClicked = in.boolean(object, fields.name(field), v);
        }
    }
    return promo;
}

} // namespace

std::vector<std::uint8_t> PromoDataCodec::Encode(const PromoDataSrialized& data) {
    SaveGraphWriter save;
    const auto& list = data.PromoListList;
    save.out().class_record(SaveGraphWriter::root_id, layouts().root);
    if (!list) {
        save.out().object_null();
        return save.finish();
    }
    // The id is set aside first because the root refers to the list before the list itself is
    // written.
    const std::int32_t list_id = save.next_id();
    save.out().member_reference(list_id);
    const auto count = static_cast<std::int32_t>(list->Count());
    const std::int32_t items = save.list(list_id, layouts().list, count, list->Version());
    // The array needs a slot for each entry: 3 entries with capacity 4 keep 4 slots, while a
    // capacity below the count is raised to the count.
    const std::int32_t capacity = list->Capacity() < count ? count : list->Capacity();
    // Entries take consecutive ids from the returned one, so their records must follow in list
    // order.
    std::int32_t id = save.reference_array(items, promo_class, count, capacity);
    std::int32_t first = 0;
    for (const PromoDataSerializeableScript& promo : *list) {
        write_promo(save, id++, first, promo);
    }
    return save.finish();
}

PromoDataSrialized PromoDataCodec::Decode(std::span<const std::uint8_t> bytes) {
    return Decode(eng::nrbf::Reader::read(bytes));
}

PromoDataSrialized PromoDataCodec::Decode(const eng::nrbf::Graph& graph) {
    const SaveGraphReader in(graph);
    const auto root = in.root(root_class);
    PromoDataSrialized data;
    auto members = graph.members(root);
    for (Member m; members.next(m);) {
        // Other members are ignored. A null list leaves PromoListList as nullopt, which
        // PromoDataController refuses when it loads.
        if (m.name != "PromoListList" || m.value.kind == eng::nrbf::Value::Kind::Null) {
            continue;
        }
        const auto list = in.list(root, m.value, promo_class);
        std::vector<PromoDataSerializeableScript> promos;
        // Shared by the list's entries, so that names matched for one entry can serve the next.
        ClassFields fields(promo_class, promo_fields);
        in.class_entries(list, promo_class, [&](auto items, const eng::nrbf::Value& entry) {
            promos.push_back(read_promo(in, fields, items, entry));
        });
        // Adding the entries one by one would recount: three Adds give capacity 4 and version 3
        // whatever the file held.
        data.PromoListList = RecordList<PromoDataSerializeableScript>::FromStored(
            std::move(promos), list.capacity, list.version);
    }
    return data;
}
