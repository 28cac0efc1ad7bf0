#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <memory>

#include <cstdint>

struct PlayerDataSerializeable;

// The rank-up popup: offers `Reward` gold with the next rank.
class LevelUpMenuManager : public eng::Component {
public:
    std::int32_t Reward = 50;             // gold given on collecting; default 50
    eng::Handle<eng::Text> requiredCoins; // shows Reward
    eng::Handle<eng::Text> rankText;      // shows the new rank

    void on_enable() override;
    // The collect button: adds Reward gold and one rank, saves.
    void giveReward();

private:
    std::shared_ptr<PlayerDataSerializeable> playerData; // the store's record while shown
};
