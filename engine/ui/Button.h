#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A pressable widget. Taps reach it through UiInput (see there for the frame timing);
// tests may call click() directly.
class Button final : public Component {
public:
    // Whether taps do anything; default true.
    bool interactable = true;
    // Runs on every click. Bind a component's handler with add_listener(*this, ...) so it
    // is dropped when that component is destroyed.
    UiEvent<> on_click;

    // What a completed tap does: runs on_click, only while the button is interactable,
    // enabled and on an active object. Returns whether it ran.
    bool click();
    bool can_click() const { return interactable && is_active_and_enabled(); }
};

} // namespace eng
