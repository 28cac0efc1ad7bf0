#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Toggle.h"

#include "game/progress/PlayerOptions.h"

// A switch for one of the player's options (the ghost, pedal toggling, colour-blind
// colours): shows the choice when it opens and keeps a change in the options file.
class OptionSwitch : public eng::Component {
public:
    eng::Handle<eng::Toggle> toggle; // default none
    bool PlayerOptions::*option = &PlayerOptions::ghost;

    void on_enable() override;
    // The switch's listener.
    void OnSwitch(bool on);
};
