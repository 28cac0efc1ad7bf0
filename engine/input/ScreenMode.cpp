#include "engine/input/ScreenMode.h"

#include <utility>

namespace eng {

void ScreenMode::request_fullscreen(bool on) {
    if (available_) {
        request_ = on;
    }
}

void ScreenMode::report(bool fullscreen) {
    available_ = true;
    fullscreen_ = fullscreen;
}

std::optional<bool> ScreenMode::take_request() {
    return std::exchange(request_, std::nullopt);
}

} // namespace eng
