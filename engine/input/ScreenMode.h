#pragma once
#include "engine/core/WorldSystem.h"

#include <optional>

namespace eng {

// Whether the game's window fills the screen, as the game sees it. Only a run with a
// window can change it: the desktop backend reports the window's state between frames,
// which makes the service available, and carries out what the game asked for since.
// Without a window (headless, tests) nothing is available and a request does nothing.
class ScreenMode final : public WorldSystem {
public:
    // Reading and asking, during a frame.
    bool available() const { return available_; }
    bool fullscreen() const { return fullscreen_; }
    // Asks for fullscreen on or off; the last request before the backend looks wins.
    void request_fullscreen(bool on);
    bool request_pending() const { return request_.has_value(); }

    // The backend's side: the window's state now, and the request to carry out (once).
    void report(bool fullscreen);
    std::optional<bool> take_request();

private:
    bool available_ = false;
    bool fullscreen_ = false;
    std::optional<bool> request_;
};

} // namespace eng
