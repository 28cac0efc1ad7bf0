#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <memory>

struct PlayerDataSerializeable;

// The environment purchase popup: shows the selected environment's price.
class EnvironmentPopupManager : public eng::Component {
public:
    eng::Handle<eng::Text> requiredCoins; // the price

    void on_enable() override;

private:
    std::shared_ptr<PlayerDataSerializeable> playerData; // the store's record while shown
};
