/*
 * Starts the shared blink loop on the label when enabled.
 */
#include "game/scenery/BlinkText.h"

#include "game/scenery/Blink.h"

eng::Routine BlinkText::BlinkTextE() {
    return blink_widget(flashingText);
}

void BlinkText::on_enable() {
    start_routine(BlinkTextE());
}
