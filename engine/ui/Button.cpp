/*
 * Runs the button's handlers on the spot, giving them the object's name for the log.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

bool Button::click() {
    if (!can_click()) {
        return false;
    }
    on_click.invoke(world().log(), "the click of \"" + game_object().name + "\"");
    return true;
}

} // namespace eng
