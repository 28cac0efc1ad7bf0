/*
 * Keeps a fullscreen flag that live runs take from report() and playback takes from requests and
 * replay_report(); a live request only waits in request_, leaving the flag alone.
 */
#include "engine/input/ScreenMode.h"

#include <utility>

namespace eng {

void ScreenMode::request_fullscreen(bool on) {
    if (available_ && played_back_) {
        fullscreen_ = on; // as the recorded window did between this frame and the next
    } else if (available_) {
        request_ = on;
    }
}

void ScreenMode::report(bool fullscreen) {
    if (played_back_) {
        return;
    }
    available_ = true;
    fullscreen_ = fullscreen;
}

std::optional<bool> ScreenMode::take_request() {
    return std::exchange(request_, std::nullopt);
}

void ScreenMode::replay_report(bool fullscreen) {
    if (played_back_ && available_) {
        fullscreen_ = fullscreen;
    }
}

void ScreenMode::play_back(bool window, bool fullscreen) {
    played_back_ = true;
    available_ = window;
    fullscreen_ = fullscreen;
    // Drops a live request still waiting, so take_request() has nothing to hand over once playback
    // starts.
    request_.reset();
}

} // namespace eng
