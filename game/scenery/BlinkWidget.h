#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// What BlinkImage and BlinkText share: once enabled, their widget is on for `kBlinkPhase`
// seconds of game time, off as long, and again, until the component or its object is
// disabled. The widget is switched as a component; its object stays active.
class BlinkWidget : public eng::Component {
public:
    static constexpr float kBlinkPhase = 0.3f;

    void on_enable() override;

protected:
    // The widget assigned, or nullptr (then nothing blinks).
    virtual eng::Component* widget() const = 0;
    // The loop itself. A member, not a free function: clang 14 with coverage
    // instrumentation cannot emit a free coroutine.
    eng::Routine blink_loop();
};
