/*
 * Starts a loop on enabling that switches the subclass's widget on and off in turn.
 */
#include "game/scenery/BlinkWidget.h"

void BlinkWidget::on_enable() {
    start_routine(blink_loop());
}

eng::Routine BlinkWidget::blink_loop() {
    for (;;) {
        eng::Component* w = widget(); // looked up each phase: it may have been destroyed
        if (!w) {
            co_return;
        }
        w->set_enabled(true);
        co_await eng::wait_seconds(kBlinkPhase);
        // The pointer from before the wait may be stale, so it is replaced before use.
        if (!(w = widget())) {
            co_return;
        }
        w->set_enabled(false);
        co_await eng::wait_seconds(kBlinkPhase);
    }
}
