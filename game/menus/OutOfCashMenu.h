#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>

struct PlayerDataSerializeable;

// The "not enough money" popup: the money of the kind the tapped purchase needs, and how
// much of it is missing. A vehicle or an environment is bought with gold, an upgrade with
// cash; the title names the kind.
class OutOfCashMenu : public eng::Component {
public:
    // What the missing money is for; whoever opens the popup sets both just before, and
    // they keep their values for the whole run. isUpgrade: the selected vehicle's upgrade
    // (cash). Otherwise isCarBuy: the selected vehicle's unlock (true) or the current
    // environment's (false), both in gold.
    static bool isCarBuy;
    static bool isUpgrade;

    eng::Handle<eng::Text> title;         // "Not enough gold" or "Not enough cash"
    eng::Handle<eng::Text> totalCoins;    // the money of that kind the player has
    eng::Handle<eng::Text> requiredCoins; // the shortfall

    void on_enable() override;

private:
    // The price of what the popup is about, in its own kind of money.
    std::int64_t Price() const;

    std::shared_ptr<PlayerDataSerializeable> playerData; // the store's record while shown
};
