#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/scenery/BlinkWidget.h"

// Makes a text label blink while this component is enabled: shown 0.3 s, hidden
// 0.3 s, in game time, starting shown each time it is enabled.
class BlinkText : public BlinkWidget {
public:
    // The widget that blinks; without one nothing happens.
    eng::Handle<eng::Text> flashingText;

    // The blink routine; started by the component itself when enabled.
    eng::Routine BlinkTextE() { return blink_loop(); }

protected:
    eng::Component* widget() const override { return flashingText.get(); }
};
