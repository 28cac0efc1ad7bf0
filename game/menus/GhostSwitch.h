#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Toggle.h"

// The settings' ghost switch: shows whether the best run's ghost rides along, and keeps
// the player's choice in their options when switched.
class GhostSwitch : public eng::Component {
public:
    eng::Handle<eng::Toggle> toggle; // default none

    void on_enable() override;
    // The switch's listener.
    void OnSwitch(bool on);
};
