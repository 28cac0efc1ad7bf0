/*
 * Owns one coroutine frame: assignment and destruction free it, and resume() drives it.
 */
#include "engine/core/Routine.h"

namespace eng {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

bool Routine::resume() {
    if (done()) {
        return false;
    }
    // Cleared first, so the wait from the previous suspension is not read again.
    handle_.promise().wait = promise_type::Wait::None;
    handle_.resume();
    return !handle_.done();
}

} // namespace eng
