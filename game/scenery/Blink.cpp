/*
 * Switches a widget on and off in turn until its handle yields nothing.
 */
#include "game/scenery/Blink.h"

eng::Routine blink_widget(eng::Handle<eng::Component> widget) {
    for (;;) {
        eng::Component* w = widget.get();
        if (!w) {
            co_return; // no widget assigned, or it is gone
        }
        w->set_enabled(true);
        co_await eng::wait_seconds(kBlinkPhase);
        // Fetched again because the widget may be destroyed during the wait.
        if (!(w = widget.get())) {
            co_return;
        }
        w->set_enabled(false);
        co_await eng::wait_seconds(kBlinkPhase);
    }
}
