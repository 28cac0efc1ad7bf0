#include "game/progress/DefaultGameData.h"

#include "game/progress/DataContainerCar.h"
#include "game/progress/PlayerData.h"
#include "game/progress/PlayerEnvironmentDefaultData.h"
#include "game/progress/PromoData.h"
#include "game/progress/PromoDataScript.h"

#include <string>

// How the economy is meant to run. A won race pays gold by level tier (about 900 for
// levels 1-3, 2350 for 4-6, 3500 for 7-9, 9000 for 10-12, 17500 from 13 on) and every race
// pays about 750 cash.
// - Gold buys vehicles and environments. 500 starting gold plus the first three wins
//   (at least 2400) buys the second bike (2800). Each later bike costs about what one tier of
//   levels pays: the third (9000) comes during levels 7-9, the fourth (20000) with levels
//   10-12, the fifth (40000) after the last tier or a few replays of it. Environments 2
//   and 3 (6000, 15000) compete with the bikes for the same gold, as the level skip
//   (4000) does.
// - Cash buys upgrades, five per bike, each +10% on every stat. 1000 starting cash is one
//   upgrade of the first bike at once; after that an upgrade costs one to two races on the
//   first bike and about seven on the last.
// - Stats rise from bike to bike and stay below the garage's full bars (speed 220,
//   acceleration 50, control and N2O 100) even fully upgraded: five upgrades multiply a
//   stat by 1.61, so the fastest bike ends at 209 speed.
// - A repaired save (15500 gold, ten open levels) can afford the second and third bikes at
//   once, which stands in for the progress the damaged file lost.
const std::array<DefaultGameData::Car, 5> DefaultGameData::Cars{{
    {1, 0, 1000, 70.0f, 15.0f, 40.0f, 20.0f, false},
    {2, 2800, 1500, 85.0f, 20.0f, 45.0f, 30.0f, true},
    {3, 9000, 2500, 100.0f, 24.0f, 50.0f, 40.0f, true},
    {4, 20000, 3500, 115.0f, 27.0f, 55.0f, 50.0f, true},
    {5, 40000, 5000, 130.0f, 30.0f, 60.0f, 60.0f, true},
}};

const std::array<std::int32_t, 20> DefaultGameData::RankXp{{
    0,     500,   1200,  2100,  3200,  4500,  6000,  7700,  9600,  11700,
    14000, 16500, 19200, 22100, 25200, 28500, 32000, 35700, 39600, 43700,
}};

const std::array<DefaultGameData::Environment, 3> DefaultGameData::Environments{{
    {1, 0, false},
    {2, 6000, true},
    {3, 15000, true},
}};

// The promotions point at this game's own pages; the pictures are on the promotion button.
const std::array<DefaultGameData::Promotion, 3> DefaultGameData::Promotions{{
    {1, "https://rooftopbmx.example/games/night-ride"},
    {2, "https://rooftopbmx.example/games/harbour-jumps"},
    {3, "https://rooftopbmx.example/games/city-trials"},
}};

namespace {

eng::Handle<DataContainerCar> make_car(eng::World& world, eng::GameObject& root,
                                       const DefaultGameData::Car& values) {
    auto& car =
        world.create("Car " + std::to_string(values.ID), &root).add_component<DataContainerCar>();
    car.ID = values.ID;
    car.UnlockPrice = values.UnlockPrice;
    car.UpgradePrice = values.UpgradePrice;
    car.UpgradeLevel = 0;
    car.Speed = values.Speed;
    car.Acceleration = values.Acceleration;
    car.Control = values.Control;
    car.N2O = values.N2O;
    car.isLocked = values.isLocked;
    car.isFullyUpgraded = false;
    return car;
}

eng::Handle<PlayerEnvironmentDefaultData>
make_environment(eng::World& world, eng::GameObject& root,
                 const DefaultGameData::Environment& values) {
    auto& environment = world.create("Environment " + std::to_string(values.ID), &root)
                            .add_component<PlayerEnvironmentDefaultData>();
    environment.ID = values.ID;
    environment.UnlockPrice = values.UnlockPrice;
    environment.isLocked = values.isLocked;
    return environment;
}

} // namespace

eng::GameObject& DefaultGameData::BuildPlayerDefaults(eng::World& world) {
    eng::GameObject& root = world.create("DefaultPlayerData");
    auto& data = root.add_component<PlayerData>();
    data.PlayerGold = PlayerGold;
    data.PlayerCash = PlayerCash;
    data.TotalLevels = TotalLevels;
    for (const Car& car : Cars) {
        data.CarsList.push_back(make_car(world, root, car));
    }
    for (const Environment& environment : Environments) {
        data.envioronmentList.push_back(make_environment(world, root, environment));
    }
    return root;
}

eng::GameObject& DefaultGameData::BuildPromoDefaults(eng::World& world) {
    eng::GameObject& root = world.create("DefaultPromoData");
    auto& data = root.add_component<PromoData>();
    for (const Promotion& values : Promotions) {
        auto& promotion = world.create("Promotion " + std::to_string(values.Id), &root)
                              .add_component<PromoDataScript>();
        promotion.Id = values.Id;
        promotion.gameLink = std::string(values.gameLink);
        promotion.isPromoClicked = false;
        data.PromoListList.push_back(promotion);
    }
    return root;
}
