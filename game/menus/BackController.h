#pragma once
#include "engine/core/Component.h"

// Goes back to the menu scene "UIScene" on the back key.
class BackController : public eng::Component {
public:
    void update() override;
};
