#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <array>
#include <cstdint>
#include <string_view>

// The default data the shipped menu scene carries: starting money, the five vehicles, the
// three environments, the level count and the promoted games. This is the one place that
// holds those values; the builders turn them into the default-data scene objects the two
// stores read.
class DefaultGameData {
public:
    struct Car {
        std::int32_t ID;
        std::int32_t UnlockPrice;  // gold
        std::int32_t UpgradePrice; // cash per upgrade level
        float Speed;
        float Acceleration;
        float Control;
        float N2O;
        bool isLocked;
    };
    struct Environment {
        std::int32_t ID;
        std::int32_t UnlockPrice; // gold
        bool isLocked;
    };
    struct Promotion {
        std::int32_t Id;
        std::string_view gameLink;
    };

    static constexpr std::int32_t PlayerGold = 500;
    static constexpr std::int32_t PlayerCash = 1000;
    static constexpr std::int32_t TotalLevels = 15;
    // The experience points at which each rank is reached: rank r (from 1) at RankXp[r - 1].
    // Every race pays 200-299 points, so rank 2 comes after two or three races and each
    // later rank takes about two races more than the one before: 100 * (r - 1) * (r + 3).
    static const std::array<std::int32_t, 20> RankXp;
    static const std::array<Car, 5> Cars;
    static const std::array<Environment, 3> Environments;
    static const std::array<Promotion, 3> Promotions;

    // A root object "DefaultPlayerData" with a PlayerData component whose lists refer to
    // one child object per vehicle and per environment.
    static eng::GameObject& BuildPlayerDefaults(eng::World& world);
    // A root object "DefaultPromoData" with a PromoData component and one child per
    // promotion.
    static eng::GameObject& BuildPromoDefaults(eng::World& world);
};
