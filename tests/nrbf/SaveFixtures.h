#pragma once
#include "game/progress/PlayerDataSerializeable.h"
#include "game/progress/PromoDataSrialized.h"

#include <cstdint>
#include <vector>

// Records shaped like the ones the game writes, built by hand so these tests do not
// depend on the default data.
namespace fixtures {

// 5 vehicles, 15 levels, 3 environments, as a first start builds them.
inline PlayerDataSerializeable fresh_record() {
    PlayerDataSerializeable record;
    record.PlayerGold = 100;
    record.PlayerCash = 100;
    RecordList<PlayerCar> cars;
    for (int i = 1; i <= 5; ++i) {
        PlayerCar car;
        car.ID = i;
        car.UnlockPrice = 1000 * (i - 1);
        car.UpgradePrice = 250 * i;
        car.Speed = 0.25f * static_cast<float>(i);
        car.Acceleration = 0.5f;
        car.Control = 0.75f;
        car.N2O = 0.1f * static_cast<float>(i);
        car.isLocked = i > 1;
        cars.Add(car);
    }
    RecordList<std::int32_t> stars;
    for (int i = 0; i < 15; ++i) {
        stars.Add(0);
    }
    RecordList<PlayerEnvironment> environments;
    for (int i = 1; i <= 3; ++i) {
        environments.Add(PlayerEnvironment{i, 500 * (i - 1), i > 1});
    }
    record.CarsList = cars;
    record.StarsList = stars;
    record.envioronmentList = environments;
    return record;
}

inline PromoDataSrialized promo_list() {
    RecordList<PromoDataSerializeableScript> promos;
    promos.Add({1, "https://example.invalid/game-one", false});
    promos.Add({2, std::nullopt, true});
    promos.Add({3, "https://example.invalid/\xC3\xA9t\xC3\xA9", false});
    PromoDataSrialized data;
    data.PromoListList = promos;
    return data;
}

} // namespace fixtures
