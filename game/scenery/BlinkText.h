#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

// Makes a text label blink while this component is enabled: shown 0.3 s, hidden 0.3 s, in
// game time, starting shown each time it is enabled.
class BlinkText : public eng::Component {
public:
    // The label that blinks; without one nothing happens.
    eng::Handle<eng::Text> flashingText;

    // The blink loop; started by the component itself when enabled.
    eng::Routine BlinkTextE();

    void on_enable() override;
};
