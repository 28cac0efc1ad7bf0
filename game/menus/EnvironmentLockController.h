#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <cstdint>

// One environment button: its price, and its lock drawn while the environment is locked.
class EnvironmentLockController : public eng::Component {
public:
    std::int32_t EnvironmentId = 1;           // the environment number; default 1
    eng::Handle<eng::GameObject> lockOverLay; // the lock over the button
    eng::Handle<eng::Text> priceText;         // the unlock price

    void on_enable() override;
};
