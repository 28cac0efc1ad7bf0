#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <memory>

#include <cstdint>

struct PlayerDataSerializeable;

// The reward popup after a completed video that no screen claimed: `Reward` gold.
class CongratsPopup : public eng::Component {
public:
    std::int32_t Reward = 200;            // gold given on collecting; default 200
    eng::Handle<eng::Text> requiredCoins; // shows Reward

    void on_enable() override;
    // The collect button: adds Reward gold and saves.
    void giveReward();

private:
    std::shared_ptr<PlayerDataSerializeable> playerData; // the store's record while shown
};
