#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// Hides `back` when enabled; quits the program on the back key.
class OnBack : public eng::Component {
public:
    eng::Handle<eng::GameObject> back; // hidden when enabled; default none

    void on_enable() override;
    void update() override;
};
