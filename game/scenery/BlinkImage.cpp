/*
 * Starts the shared blink loop on the image when enabled.
 */
#include "game/scenery/BlinkImage.h"

#include "game/scenery/Blink.h"

eng::Routine BlinkImage::BlinkTextE() {
    return blink_widget(flashingText);
}

void BlinkImage::on_enable() {
    start_routine(BlinkTextE());
}
