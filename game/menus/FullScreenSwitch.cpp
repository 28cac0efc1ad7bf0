/*
 * Keeps the toggle in step with the window's mode by comparing them on enabling and on every
 * update. Switching the toggle only files a request; the mode itself is read back later.
 */
#include "game/menus/FullScreenSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScreenMode.h"

void FullScreenSwitch::OnSwitch(bool on) {
    if (auto* mode = world().system<eng::ScreenMode>()) {
        mode->request_fullscreen(on);
    }
}

void FullScreenSwitch::on_enable() {
    Sync();
}

void FullScreenSwitch::update() {
    Sync();
}

void FullScreenSwitch::Sync() {
    eng::Toggle* t = toggle.get();
    if (t == nullptr) {
        return;
    }
    const auto* mode = world().system<eng::ScreenMode>();
    const bool shown = mode != nullptr && mode->available();
    if (t->game_object().active_self() != shown) {
        t->game_object().set_active(shown);
    }
    // A request waits for the window; till then the switch shows what was asked for.
    if (shown && !mode->request_pending()) {
        // Set without notifying, so that following the mode does not reach OnSwitch and file a new
        // request.
        t->set_is_on_without_notify(mode->fullscreen());
    }
}
