/*
 * Polls the back key on every update and loads the menu scene; without an input system nothing
 * happens.
 */
#include "game/menus/BackController.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/menus/SceneLoads.h"

void BackController::update() {
    const auto* input = world().system<eng::Input>();
    if (input != nullptr && input->back_pressed()) {
        SceneLoads::Load(world(), "UIScene");
    }
}
