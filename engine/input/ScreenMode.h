#pragma once
#include "engine/core/WorldSystem.h"

#include <optional>

namespace eng {

// Whether the game's window fills the screen, as the game sees it. Only a run with a
// window can change it: the desktop backend reports the window's state between frames,
// which makes the service available, and carries out what the game asked for since.
// Without a window (headless, tests) nothing is available and a request does nothing.
//
// A replay plays the screen as it was recorded, window or not (play_back): the switch
// shows exactly when the recording had a window, a request is carried out here at once,
// and the window (if any) neither reports nor hears from it, so the same tape gives the
// same run windowed or headless.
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

    // From now on the screen is the recorded one: `window` says whether there was one, and
    // `fullscreen` how it started.
    void play_back(bool window, bool fullscreen);
    // A recorded change of the screen (F11 in the recorded window); nothing while live.
    void replay_report(bool fullscreen);

private:
    bool played_back_ = false;
    bool available_ = false;
    bool fullscreen_ = false;
    std::optional<bool> request_;
};

} // namespace eng
