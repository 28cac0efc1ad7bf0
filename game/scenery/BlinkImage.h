#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/scenery/BlinkWidget.h"

// Makes an image blink while this component is enabled: shown 0.3 s, hidden
// 0.3 s, in game time, starting shown each time it is enabled.
class BlinkImage : public BlinkWidget {
public:
    // The widget that blinks; without one nothing happens.
    eng::Handle<eng::Image> flashingText;

    // The blink routine; started by the component itself when enabled.
    eng::Routine BlinkTextE() { return blink_loop(); }

protected:
    eng::Component* widget() const override { return flashingText.get(); }
};
