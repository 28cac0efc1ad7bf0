#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec2.hpp>

#include <algorithm>

namespace eng {

// An on/off switch. A tap flips it (through UiInput, as for Button).
class Toggle final : public Component {
public:
    // Whether taps do anything; default true.
    bool interactable = true;
    // Runs with the new value each time the value really changes (by a tap or by
    // set_is_on), never for a set to the value it already has.
    UiEvent<bool> on_value_changed;

    bool is_on() const { return is_on_; }
    void set_is_on(bool on);
    // Changes the value without running on_value_changed (restoring a saved setting).
    void set_is_on_without_notify(bool on) { is_on_ = on; }

    // What a completed tap does: flips the value, only while interactable, enabled and on
    // an active object. Returns whether it flipped.
    bool click();
    bool can_click() const { return interactable && is_active_and_enabled(); }

    // The height of the track a switch of `size` shows at its right end (in the same
    // units); the track is twice as long as it is high, and the rest is the caption's.
    static float track_height(glm::vec2 size) { return std::min(size.y, size.x * 0.5f); }

private:
    bool is_on_ = true; // a new switch starts on
};

} // namespace eng
