/*
 * Polls the back key on each update to quit, and sends both track scenes through SceneLoads, so a
 * scene name the world lacks is logged and the menu stays up.
 */
#include "game/menus/MenuManager.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/menus/SceneLoads.h"

void MenuManager::update() {
    const auto* input = world().system<eng::Input>();
    auto* application = world().system<eng::Application>();
    if (input != nullptr && input->back_pressed() && application != nullptr) {
        application->quit();
    }
}

void MenuManager::playCarScene() {
    SceneLoads::Load(world(), "Race_Track_01");
}

void MenuManager::playBikeScene() {
    SceneLoads::Load(world(), "Race_Track_02-2");
}
