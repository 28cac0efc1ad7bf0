#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <memory>

struct PlayerDataSerializeable;

// The confirmation popup of a vehicle purchase, or with isUpgrade of an upgrade: shows
// the price. Its confirm button calls the garage's Unlock or upgrade.
class CarUnlockPopupMenu : public eng::Component {
public:
    bool isUpgrade = false;               // the upgrade popup; default false (purchase)
    eng::Handle<eng::Text> requiredCoins; // the price

    void on_enable() override;

private:
    std::shared_ptr<PlayerDataSerializeable> playerData; // the store's record while shown
};
