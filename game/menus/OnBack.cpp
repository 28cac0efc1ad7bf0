/*
 * Switches the `back` object off on enabling, then polls the back key on each update and quits
 * when both the input and application systems exist.
 */
#include "game/menus/OnBack.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

void OnBack::on_enable() {
    if (eng::GameObject* object = back.get()) {
        object->set_active(false);
    }
}

void OnBack::update() {
    const auto* input = world().system<eng::Input>();
    auto* application = world().system<eng::Application>();
    if (input != nullptr && input->back_pressed() && application != nullptr) {
        application->quit();
    }
}
