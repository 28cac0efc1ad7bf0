/*
 * Passes this component's enabling and disabling on to the follower object; an empty follower is
 * skipped.
 */
#include "game/menus/ActiveWithPanel.h"

void ActiveWithPanel::on_enable() {
    if (eng::GameObject* object = follower.get()) {
        object->set_active(true);
    }
}

void ActiveWithPanel::on_disable() {
    if (eng::GameObject* object = follower.get()) {
        object->set_active(false);
    }
}
