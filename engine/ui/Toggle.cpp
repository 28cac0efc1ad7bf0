#include "engine/ui/Toggle.h"

namespace eng {

void Toggle::set_is_on(bool on) {
    if (on == is_on_) {
        return;
    }
    is_on_ = on;
    on_value_changed.invoke(on);
}

bool Toggle::click() {
    if (!can_click()) {
        return false;
    }
    set_is_on(!is_on_);
    return true;
}

} // namespace eng
