/*
 * Stores the switch's value and announces changes; click() goes through set_is_on(), so taps
 * notify too.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

void Toggle::set_is_on(bool on) {
    if (on == is_on_) {
        return;
    }
    // Stored before the handlers run, so is_on() already gives them the new value.
    is_on_ = on;
    on_value_changed.invoke(world().log(), "the switch \"" + game_object().name + "\"", on);
}

bool Toggle::click() {
    if (!can_click()) {
        return false;
    }
    set_is_on(!is_on_);
    return true;
}

} // namespace eng
