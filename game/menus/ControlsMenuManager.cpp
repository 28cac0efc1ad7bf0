#include "game/menus/ControlsMenuManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/rider/ControlBindingsController.h"

namespace {

using Action = ControlBindings::Action;

// Keys that answer the interface itself: Escape is the back key, which closes the page,
// Return presses the focused button. Neither is taken as a riding key here, nor are the
// controller's A, B and Back, which do the same (ControlBindings::MenuButton).
bool Answers(eng::Key key) {
    return key == eng::Key::Unknown || key == eng::Key::Escape || key == eng::Key::Return;
}

} // namespace

void ControlsMenuManager::on_enable() {
    listening.reset();
    Refresh();
}

void ControlsMenuManager::on_disable() {
    listening.reset();
}

void ControlsMenuManager::Listen(std::size_t index) {
    if (index >= ControlBindings::ActionCount) {
        return;
    }
    listening = static_cast<Action>(index);
    Refresh();
}

void ControlsMenuManager::update() {
    const auto* input = world().system<eng::Input>();
    if (!listening || input == nullptr) {
        return;
    }
    ControlBindings bindings = ControlBindingsController::Current();
    for (std::size_t i = 0; i < eng::key_count; ++i) {
        const auto key = static_cast<eng::Key>(i);
        if (!Answers(key) && input->pressed(key)) {
            bindings.Bind(*listening, key);
            Heard(bindings);
            return;
        }
    }
    for (std::size_t i = 0; i < eng::pad_button_count; ++i) {
        const auto button = static_cast<eng::PadButton>(i);
        if (button != eng::PadButton::Unknown && !ControlBindings::MenuButton(button) &&
            input->pressed(button)) {
            bindings.BindButton(*listening, button);
            Heard(bindings);
            return;
        }
    }
}

void ControlsMenuManager::Heard(const ControlBindings& bindings) {
    listening.reset();
    Keep(bindings);
}

void ControlsMenuManager::Defaults() {
    listening.reset();
    Keep(ControlBindings{});
}

void ControlsMenuManager::Keep(const ControlBindings& bindings) {
    if (ControlBindingsController* store = ControlBindingsController::Instance.get()) {
        store->bindings = bindings;
        static_cast<void>(store->Save()); // a failed write is logged; the keys hold this run
    }
    Refresh();
}

void ControlsMenuManager::Refresh() {
    const ControlBindings& bindings = ControlBindingsController::Current();
    for (std::size_t i = 0; i < rows.size() && i < ControlBindings::ActionCount; ++i) {
        if (eng::Text* text = rows[i].get()) {
            const auto action = static_cast<Action>(i);
            // The keys on the first line, the controller's button under them.
            text->text = std::string(ControlBindings::Caption(action)) + ": " +
                         (listening == action
                              ? std::string("press a key\nor a button")
                              : bindings.Shown(action) + "\n" + bindings.ShownButton(action));
        }
    }
}
