/*
 * Passes a progress value on to the bar's fill amount.
 */
#include "game/menus/Loading.h"

void Loading::OnValueUpdate(float value) {
    if (eng::Image* bar = fillBar.get()) {
        bar->set_fill_amount(value);
    }
}
