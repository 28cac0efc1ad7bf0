#pragma once
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

#include <glm/vec2.hpp>

namespace eng {

class Component;

// Keyboard and controller navigation of the interface. The arrow keys (or a controller's
// d-pad) move a focus to the nearest widget in that direction,
// by rectangle centres, among the buttons and toggles a tap at their centre would reach:
// so a popup's panel hides the page below it. Return (or a controller's A) taps the focused
// widget through UiInput, so its handlers run as for a finger (on the next frame).
// The focus starts on nothing; the first arrow picks the top-most widget. While `enabled`
// is false (the game has the arrows) the focus is dropped and keys are left alone.
// Add it after Input and UiInput.
class UiFocus final : public WorldSystem {
public:
    bool enabled = true;
    // The window the layout is computed for; directions hardly depend on it.
    glm::vec2 screen{1280.0f, 720.0f};

    Component* focused() const;
    void clear() { focused_ = {}; }

    void begin_frame(World& world) override;
    void on_scene_unload(World& world) override;

private:
    Handle<Component> focused_;
};

} // namespace eng
