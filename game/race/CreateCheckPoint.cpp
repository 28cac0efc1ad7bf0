/*
 * Clones the template into the world and returns the copy, applying the position and the parent
 * only when their handles resolve.
 */
#include "game/race/CreateCheckPoint.h"

#include "engine/core/World.h"

eng::GameObject* CreateCheckPoint::createObject() {
    const eng::GameObject* original = clone.get();
    if (original == nullptr) {
        return nullptr;
    }
    eng::GameObject& copy = world().instantiate(*original);
    if (const eng::GameObject* place = transformPos.get()) {
        // Only the position is taken from this object, not its rotation.
        copy.transform().set_position(place->transform().position());
    }
    if (eng::GameObject* under = parent.get()) {
        copy.transform().set_parent(&under->transform(), true);
    }
    return &copy;
}
