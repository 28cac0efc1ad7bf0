#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

// The blink loop shared by BlinkImage and BlinkText: the widget on for `kBlinkPhase`
// seconds of game time, off as long, and again, until the routine's component stops it.
// The widget is switched as a component, its object stays active.
inline constexpr float kBlinkPhase = 0.3f;

template <class Widget> eng::Routine blink_widget(eng::Handle<Widget> widget) {
    for (;;) {
        Widget* w = widget.get();
        if (!w) {
            co_return; // no widget assigned, or it is gone
        }
        w->set_enabled(true);
        co_await eng::wait_seconds(kBlinkPhase);
        if (!(w = widget.get())) {
            co_return;
        }
        w->set_enabled(false);
        co_await eng::wait_seconds(kBlinkPhase);
    }
}
