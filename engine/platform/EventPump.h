#pragma once
#include "engine/core/Handle.h"
#include "engine/platform/InputReporter.h"

#include <glm/vec2.hpp>

#include <map>
#include <optional>

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Component;
class Window;
class World;

// Turns the window's SDL events into what the engine's services read, between frames:
//   keys (by position)           -> Input; F11 toggles desktop fullscreen instead
//   mouse button / finger        -> UiInput: down on a widget presses it, up over the
//                                   same widget clicks it, up anywhere else cancels;
//                                   moving while down reports where it is on the widget
//   controller added / removed   -> opened by device index, closed by instance id
//   controller buttons           -> Input controller buttons (pad_button_from_controller);
//                                   let go of when the focus leaves or a pad is unplugged
//   controller stick, triggers   -> Gamepad (steer, throttle, brake); the reporter holds
//                                   the triggers' buttons from them
//   focus gained / lost          -> WindowFocus
//   fullscreen state             -> ScreenMode, whose requests the pump carries out
//   window resized               -> Window (remembered size)
//   close                        -> Application::quit, and quit_requested()
// Services missing from the world are skipped. Everything goes through reporter(), which
// can record the run.
class EventPump {
public:
    EventPump(World& world, Window& window);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Handles every event waiting in SDL's queue. A finger's moves are reported once per
    // pump, where it ended up (and before it lifts), not once per event.
    void pump();
    void handle(const SDL_Event& event);
    void flush_motion();

    bool quit_requested() const { return quit_requested_; }
    // The window's size or fullscreen changed since the last call (time to save them).
    bool take_settings_changed();
    // The window got the focus back since the last call: the next frame's length is the
    // time spent away, which must not count as game time.
    bool take_focus_regained();
    int controllers() const { return static_cast<int>(controllers_.size()); }
    InputReporter& reporter() { return reporter_; }

    // Window units (origin top-left) to drawable pixels (origin bottom-left).
    glm::vec2 to_pixels(glm::vec2 window_point) const;

private:
    void pointer_down(glm::vec2 pixels);
    void pointer_up(glm::vec2 pixels);
    void pointer_moved(glm::vec2 pixels) { moved_to_ = pixels; }
    void report_place(glm::vec2 pixels);
    void key(int scancode, bool down, bool repeat);
    void controller_added(int device_index);
    void controller_removed(int instance_id);
    void controller_axis(int instance_id);
    void report_controller_count();
    void release_buttons();
    void apply_screen_mode_request();

    World* world_;   // not owned; outlives the pump
    Window* window_; // not owned; outlives the pump
    InputReporter reporter_;
    std::optional<bool> reported_fullscreen_;         // the screen at the last pump; none before
    std::map<int, _SDL_GameController*> controllers_; // by instance id
    Handle<Component> pressed_;
    bool pointer_down_ = false;
    std::optional<glm::vec2> moved_to_; // the finger's last move, not yet reported
    bool quit_requested_ = false;
    bool settings_changed_ = false;
    bool focus_regained_ = false;
};

} // namespace eng
