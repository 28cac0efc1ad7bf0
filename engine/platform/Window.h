#pragma once
#include "engine/platform/WindowSettings.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class Log;

// The game's one window with its OpenGL 3.3 core context, on SDL2. Resizable and
// high-DPI aware: drawing sizes come from drawable_size(), which on a high-DPI screen is
// larger than the window's size in screen units. Fullscreen is the desktop kind (no mode
// change), toggled with F11 by the event pump.
class Window {
public:
    struct Def {
        std::string title = "Rooftop BMX";
        WindowSettings settings;
        // Tests draw offscreen and keep the window out of sight.
        bool hidden = false;
    };

    // Opens the window, or returns null with the reason in `error` (no display, no
    // OpenGL 3.3). SDL's video part is started here and stopped with the window.
    static std::unique_ptr<Window> open(const Def& def, Log& log, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 drawable_size() const;
    glm::ivec2 window_size() const;
    bool fullscreen() const { return settings_.fullscreen; }
    void set_fullscreen(bool on);
    void toggle_fullscreen() { set_fullscreen(!settings_.fullscreen); }
    // Present the frame drawn into the window's framebuffer.
    void swap();

    // The size and fullscreen state to remember; windowed size stays the last windowed one.
    const WindowSettings& settings() const { return settings_; }
    // The event pump reports a resize of the windowed window here.
    void note_resized();

    SDL_Window* sdl() const { return window_; }
    // "OpenGL 3.3 (Mesa ...)" for the log.
    const std::string& gl_description() const { return gl_description_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    WindowSettings settings_;
    std::string gl_description_;
};

} // namespace eng
