// Writes the fuzzer's seed corpus from our own encoder: a first-start save file, a
// promotion file and a few variants, one file each into the directory given.
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PromoDataCodec.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

PlayerDataSerializeable fresh() {
    PlayerDataSerializeable record;
    RecordList<PlayerCar> cars;
    for (int i = 1; i <= 5; ++i) {
        cars.Add(PlayerCar{i, 100 * i, 50 * i, 0, 0.5f, 0.5f, 0.5f, 0.5f, i > 1, false});
    }
    RecordList<std::int32_t> stars;
    for (int i = 0; i < 15; ++i) {
        stars.Add(i % 4);
    }
    RecordList<PlayerEnvironment> environments;
    for (int i = 1; i <= 3; ++i) {
        environments.Add(PlayerEnvironment{i, 500 * i, i > 1});
    }
    record.CarsList = cars;
    record.StarsList = stars;
    record.envioronmentList = environments;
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
