#include "engine/ui/Button.h"

namespace eng {

bool Button::click() {
    if (!can_click()) {
        return false;
    }
    on_click.invoke();
    return true;
}

} // namespace eng
