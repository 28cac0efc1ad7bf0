#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <memory>

struct PlayerDataSerializeable;

// The "not enough money" popup: how much gold the player has and how much is missing for
// the purchase last armed (a vehicle or an environment).
class OutOfCashMenu : public eng::Component {
public:
    // The missing money is for a vehicle (true) or an environment (false); kept for the
    // whole run. Set by the main menu (vehicle) and the environment page (environment).
    static bool isCarBuy;

    eng::Handle<eng::Text> totalCoins;    // the gold the player has
    eng::Handle<eng::Text> requiredCoins; // the shortfall

    void on_enable() override;

private:
    std::shared_ptr<PlayerDataSerializeable> playerData; // the store's record while shown
};
