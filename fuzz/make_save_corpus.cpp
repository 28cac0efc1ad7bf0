// Writes the fuzzer's seed corpus from our own encoder: a first-start save file, a
// promotion file and a few variants, one file each into the directory given.
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PromoDataCodec.h"
#include "tests/nrbf/SaveFixtures.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The first-start shape with stars of every rating, so the seeds cover more values.
PlayerDataSerializeable fresh() {
    PlayerDataSerializeable record = fixtures::fresh_record();
    for (std::size_t level = 0; level < record.StarsList->Count(); ++level) {
        record.StarsList->Set(level, static_cast<std::int32_t>(level % 4));
    }
    return record;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_save_corpus <directory>\n";
        return 2;
    }
    const std::string dir = argv[1];
    write(dir + "/save-fresh", PlayerDataCodec::Encode(fresh()));
    write(dir + "/save-no-lists", PlayerDataCodec::Encode(PlayerDataSerializeable{}));
    PromoDataSrialized promos;
    RecordList<PromoDataSerializeableScript> list;
    list.Add({1, "https://example.invalid/one", false});
    list.Add({2, std::nullopt, true});
    promos.PromoListList = list;
    write(dir + "/promo", PromoDataCodec::Encode(promos));
    write(dir + "/promo-empty", PromoDataCodec::Encode(PromoDataSrialized{}));
    return 0;
}
