/*
 * Opens an SDL window with an OpenGL context and keeps the settings that describe it. open() works
 * in a fixed order: start SDL video, reject drivers without a display, set the context attributes,
 * create the window, create the context, then check the GL version and set the swap interval. From
 * the moment the Window object exists, a failed step just returns null and the destructor undoes
 * what was done. Later calls keep settings_ in step with the real window, so it can be saved.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace eng {
namespace {

void request_gl_context(int msaa) {
    // A core, forward-compatible 3.3 context must be asked for before the window exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The buffer flag and sample count go together: msaa 4 asks for 1 buffer with 4 samples. Zeros
    // are set explicitly too, because attributes persist and a retry must cancel the earlier
    // request.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa);
}

// Needs a current GL context. An interval of -1 is adaptive sync, which SDL may refuse; 1 is then
// plain vsync.
void set_swap_interval(bool vsync) {
    if (!vsync) {
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(-1) != 0) { // adaptive where the driver offers it
        SDL_GL_SetSwapInterval(1);
    }
}

} // namespace

std::unique_ptr<Window> Window::open(const Def& def, Log& log, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() +
                "): run with --headless to play without a window";
        return nullptr;
    }
    // SDL falls back to drivers that draw nowhere; nobody would see that window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Such a driver is accepted when the environment variable names exactly that one, since it was
    // then chosen on purpose.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        !(asked && driver == asked)) {
        // No Window exists yet whose destructor would do this, so the video subsystem is stopped
        // by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to open a window on: run with --headless to play without a window";
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->settings_ = def.settings;
    // A reference, so the msaa fallback below also shows in settings() afterwards.
    WindowSettings& s = window->settings_;

    request_gl_context(s.msaa);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (s.fullscreen && !def.hidden) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window->window_ && s.msaa > 0) {
        log.warning("no multisampled window (" + std::string(SDL_GetError()) +
                    "); drawing without multisampling");
        s.msaa = 0;
        // SDL reads these attributes when it creates a window, so they must be set again before
        // the second attempt.
        request_gl_context(0);
        window->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    }
    if (!window->window_) {
        error = std::string("could not open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->window_, WindowSettings::min_width,
                             WindowSettings::min_height);
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() +
                "): update the graphics driver, or run with --headless";
        return nullptr;
    }
    // epoxy gives the version as major * 10 + minor, so 3.1 arrives as 31 and is reported as
    // "3.1". The query needs the context that SDL_GL_CreateContext has just made current.
    if (epoxy_gl_version() < 33) {
        error = "the graphics driver offers OpenGL " + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10) +
                ", the game needs 3.3: update the driver, or run with --headless";
        return nullptr;
    }
    set_swap_interval(s.vsync);
    window->gl_description_ = std::string("OpenGL ") +
                              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                              reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return window;
}

// Also runs on a half-opened window, hence the null checks. The context goes before its window,
// and the video subsystem last.
Window::~Window() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawable_size() const {
    int w = 0, h = 0;
    // Not SDL_GetWindowSize: on a high-DPI screen the framebuffer has more pixels.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::set_fullscreen(bool on) {
    // The flag changes only when SDL reports success, so settings_ never claims a mode that was
    // refused.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        settings_.fullscreen = on;
    }
}

void Window::note_resized() {
    if (settings_.fullscreen) {
        return; // remember the windowed size, not the desktop's
    }
    const glm::ivec2 size = window_size();
    // Smaller sizes are ignored, as parse() would refuse them when the file is next loaded.
    if (size.x >= WindowSettings::min_width && size.y >= WindowSettings::min_height) {
        settings_.width = size.x;
        settings_.height = size.y;
    }
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace eng
