/*
 * Drains SDL's event queue and passes the results on through the InputReporter. Each pump first
 * carries out a waiting screen mode request, then handles the events, then reports the last
 * pointer move, and only then publishes the fullscreen state those steps left behind. A press is
 * followed across events and pumps by pointer_down_, pressed_ and moved_to_. Changes of settings
 * and regained focus are kept as flags until the caller takes them.
 */
#include "engine/platform/EventPump.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenMode.h"
#include "engine/platform/KeyMap.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiLayout.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {
namespace {

// Sticks rest a little off centre; below this they read as centred.
constexpr float kStickDeadZone = 0.15f;

float stick(Sint16 raw) {
    const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    if (std::abs(v) < kStickDeadZone) {
        return 0.0f;
    }
    return std::copysign((std::abs(v) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

float trigger(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f);
}

} // namespace

EventPump::EventPump(World& world, Window& window)
    : world_(&world), window_(&window), reporter_(world) {
    // Controllers are optional: without the subsystem the keyboard and mouse still work.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The controllers are closed while the subsystem is still up; quitting it first would leave their
// handles stale.
EventPump::~EventPump() {
    for (auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void EventPump::pump() {
    apply_screen_mode_request();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
    flush_motion();
    if (auto* mode = world_->system<ScreenMode>()) {
        mode->report(window_->fullscreen());
    }
    // A change of the screen goes on the tape, so a replay without this window (or with
    // another) shows the settings' switch as the recording did.
    if (reported_fullscreen_ && *reported_fullscreen_ != window_->fullscreen()) {
        reporter_.fullscreen(window_->fullscreen());
    }
    // Also set on the first pump, when the empty optional keeps the starting state from being
    // reported as a change.
    reported_fullscreen_ = window_->fullscreen();
}

// What the game asked for during the last frame (the settings' switch), before this
// pump's keys, so an F11 pressed since still has the last word.
void EventPump::apply_screen_mode_request() {
    auto* mode = world_->system<ScreenMode>();
    const std::optional<bool> wanted = mode ? mode->take_request() : std::nullopt;
    if (wanted && *wanted != window_->fullscreen()) {
        window_->set_fullscreen(*wanted);
        settings_changed_ = true;
    }
}

void EventPump::flush_motion() {
    // Emptied before reporting, so a move already flushed by pointer_up is not reported again at
    // the end of the pump.
    if (const std::optional<glm::vec2> at = std::exchange(moved_to_, std::nullopt)) {
        report_place(*at);
    }
}

bool EventPump::take_settings_changed() {
    return std::exchange(settings_changed_, false);
}

bool EventPump::take_focus_regained() {
    return std::exchange(focus_regained_, false);
}

// In an 800x600 window with a 1600x1200 drawable, (100, 50) scales to (200, 100) and flips to
// (200, 1100). A window without area returns the point unchanged, which avoids dividing by zero.
glm::vec2 EventPump::to_pixels(glm::vec2 p) const {
    const glm::vec2 win = glm::vec2(window_->window_size());
    const glm::vec2 px = glm::vec2(window_->drawable_size());
    if (win.x <= 0.0f || win.y <= 0.0f) {
        return p;
    }
    const glm::vec2 scaled = p * px / win;
    return {scaled.x, px.y - scaled.y};
}

void EventPump::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        // Set before looking for the Application, so quit_requested() works in a world that has
        // none.
        quit_requested_ = true;
        if (auto* app = world_->system<Application>()) {
            app->quit();
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches come as finger events too; SDL's mouse copies of them are skipped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
            break;
        }
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            pointer_down(
                to_pixels({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        } else {
            pointer_up(to_pixels({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            pointer_moved(
                to_pixels({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // drawable size directly instead of going through to_pixels. A touch at y 0.25 on a 1200
        // pixel high drawable lands at 900 from the bottom.
        const glm::vec2 px = glm::vec2(window_->drawable_size());
        const glm::vec2 at{e.tfinger.x * px.x, (1.0f - e.tfinger.y) * px.y};
        if (e.type == SDL_FINGERMOTION) {
            pointer_moved(at);
        } else {
            e.type == SDL_FINGERDOWN ? pointer_down(at) : pointer_up(at);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        controller_added(e.cdevice.which); // a device index
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        controller_removed(e.cdevice.which); // an instance id
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const PadButton b =
            pad_button_from_controller(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        reporter_.button(b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        controller_axis(e.caxis.which);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            const bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            reporter_.focus(gained);
            // Losing the focus again before the caller asks does not clear a gain already noted.
            focus_regained_ = focus_regained_ || gained;
            if (!gained) {
                // Keys and buttons held while the focus leaves never see their release.
                const Input* input = world_->system<Input>();
                for (std::size_t k = 1; input && k < key_count; ++k) {
                    if (input->held(static_cast<Key>(k))) {
                        reporter_.key(static_cast<Key>(k), false);
                    }
                }
                release_buttons();
                if (pointer_down_) {
                    // With this cleared, the button or finger coming up later is ignored by
                    // pointer_up, so the cancelled press cannot also end in a click.
                    pointer_down_ = false;
                    pressed_ = {};
                    reporter_.cancel();
                }
            }
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_->note_resized();
            settings_changed_ = true;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void EventPump::key(int scancode, bool down, bool repeat) {
    // F11 is swallowed whole, its release and repeats included, so Input never sees it. Ignoring
    // repeats keeps a held key from flipping the screen back and forth.
    if (scancode == SDL_SCANCODE_F11) {
        if (down && !repeat) {
            window_->toggle_fullscreen();
            settings_changed_ = true;
        }
        return;
    }
    if (!repeat) {
        reporter_.key(key_from_scancode(static_cast<SDL_Scancode>(scancode)), down);
    }
}

void EventPump::pointer_down(glm::vec2 pixels) {
    moved_to_.reset(); // a move without a finger down belongs to nothing
    pointer_down_ = true;
    Component* widget = UiLayout::compute(*world_, glm::vec2(window_->drawable_size())).hit(pixels);
    // Stored before report_place, which reads it. A press on empty space leaves it null, so the
    // moves and the lift that follow report nothing.
    pressed_ = widget;
    if (widget) {
        reporter_.press(*widget);
        report_place(pixels);
    }
}

// Gives the offset from the widget's centre in the widget's own unscaled units. For a rect from
// (100, 100) to (300, 200) at scale 2, a pointer at (260, 150) is 60 pixels right of the centre
// and reports (30, 0). The layout is computed afresh, so a widget that has moved since the press
// is measured where it is now.
void EventPump::report_place(glm::vec2 pixels) {
    const Component* pressed = pressed_.get();
    if (!pointer_down_ || !pressed) {
        return;
    }
    const UiLayout layout = UiLayout::compute(*world_, glm::vec2(window_->drawable_size()));
    const UiLayout::Entry* entry = layout.find(pressed->game_object());
    if (!entry || entry->scale <= 0.0f) {
        return;
    }
    const glm::vec2 centre = (entry->rect.min + entry->rect.max) * 0.5f;
    reporter_.drag((pixels - centre) / entry->scale);
}

void EventPump::pointer_up(glm::vec2 pixels) {
    if (!pointer_down_) {
        return;
    }
    // Must come before the press is cleared: report_place drops a move once pointer_down_ is false
    // or pressed_ is empty, and the last place would be lost.
    flush_motion();
    pointer_down_ = false;
    Component* pressed = pressed_.get();
    pressed_ = {};
    if (!pressed) {
        return;
    }
    Component* under = UiLayout::compute(*world_, glm::vec2(window_->drawable_size())).hit(pixels);
    // Sliding off the widget before lifting takes the tap back.
    under == pressed ? reporter_.release() : reporter_.cancel();
}

void EventPump::controller_added(int device_index) {
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    if (!controller) {
        world_->log().warning(std::string("controller not opened: ") + SDL_GetError());
        return;
    }
    // The device index is only good for opening; later events name the pad by instance id, so that
    // is the map's key.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.count(id)) {
        // SDL counts opens of the same device, so this close undoes only the second open and the
        // stored handle stays valid.
        SDL_GameControllerClose(controller); // SDL reports controllers present at start twice
        return;
    }
    controllers_[id] = controller;
    world_->log().info(
        std::string("controller connected: ") +
        (SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unnamed"));
    report_controller_count();
}

void EventPump::controller_removed(int instance_id) {
    auto it = controllers_.find(instance_id);
    if (it == controllers_.end()) {
        return;
    }
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    release_buttons(); // whatever the unplugged pad held never comes up
    world_->log().info("controller disconnected");
    report_controller_count();
}

void EventPump::release_buttons() {
    const Input* input = world_->system<Input>();
    for (std::size_t b = 1; input && b < pad_button_count; ++b) {
        if (input->held(static_cast<PadButton>(b))) {
            reporter_.button(static_cast<PadButton>(b), false);
        }
    }
}

// Call it after controllers_ has changed, since the count is taken from the map.
void EventPump::report_controller_count() {
    reporter_.pads(controllers());
}

// An event for one axis makes all three be read again from the pad, so the reporter gets steer,
// throttle and brake together. Events from a pad that is not open are ignored.
void EventPump::controller_axis(int instance_id) {
    auto it = controllers_.find(instance_id);
    if (it == controllers_.end()) {
        return;
    }
    SDL_GameController* c = it->second;
    reporter_.axes(stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                   trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)),
                   trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
}

} // namespace eng
