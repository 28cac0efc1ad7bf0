#pragma once
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace eng {

class Button;
class Component;
class Toggle;

// Pointer presses on widgets. A backend (or a test) reports which widget the finger went
// down on and when it lifted; the widget acts when the finger lifts, so sliding off a
// button (cancel) takes the tap back. Reports take effect at the start of the next
// frame, before any component updates, so a click's handlers run in that frame:
//
//   | frame | reported before it   | is_pressed(w) | widget acts (click)    |
//   |-------|----------------------|---------------|------------------------|
//   | 1     | press(w)             | true          | -                      |
//   | 2     | (nothing)            | true          | -                      |
//   | 3     | release()            | false         | once, at frame start   |
//   | 1     | tap(w)               | false         | once, at frame start   |
//   | 1..2  | press(w) .. cancel() | false after   | never                  |
//
// A press on a widget that cannot be clicked (not interactable, disabled, inactive) is
// ignored; so is a release after the widget became unclickable or was destroyed.
// Only one widget is pressed at a time: a new press replaces the old one.
//
// While a finger holds a widget, the backend also reports where it is (drag): relative to
// the widget's centre, in the widget's reference pixels, x right and y up. Controls that
// follow the finger (a steering wheel) read it; a new press, a release or a cancel forget it.
class UiInput final : public WorldSystem {
public:
    void press(Button& button);
    void press(Toggle& toggle);
    void release();
    void cancel();
    void drag(glm::vec2 offset);
    // press then release: a complete tap.
    void tap(Button& button);
    void tap(Toggle& toggle);

    bool is_pressed(const Component& widget) const;
    // Where the finger holding `widget` is, if it holds it and its place was reported.
    std::optional<glm::vec2> pointer(const Component& widget) const;

    void begin_frame(World& world) override;
    void on_scene_unload(World& world) override;

private:
    enum class Kind { Press, Release, Cancel, Drag };
    struct Report {
        Kind kind;
        Handle<Component> widget;
        glm::vec2 offset{0.0f};
    };
    static bool clickable(const Component& widget);
    static void act(Component& widget);

    std::vector<Report> reported_;
    Handle<Component> pressed_;
    std::optional<glm::vec2> pointer_;
};

} // namespace eng
