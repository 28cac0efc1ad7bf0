#pragma once
#include <coroutine>
#include <exception>
#include <memory>

namespace eng {

// A timed routine: a C++20 coroutine that a component runs with start_routine().
//
//   eng::Routine Blink::flash() {
//       for (;;) {
//           image->enabled = !image->enabled;
//           co_await eng::wait_seconds(0.5f); // scaled time
//       }
//   }
//
// The engine resumes it after the frame update, once its wait is over. It holds no
// references of its own: capture handles, not pointers, for anything that may die.
class Routine {
public:
    struct promise_type {
        // What the routine waits for; read by the scheduler.
        enum class Wait { None, Seconds, Frame, RealSeconds } wait = Wait::None;
        float seconds = 0.0f;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }
    // Runs the routine up to its next wait; returns false once it has finished.
    bool resume();
    promise_type& promise() const { return handle_.promise(); }

private:
    std::coroutine_handle<promise_type> handle_;
};

struct WaitAwaiter {
    Routine::promise_type::Wait wait;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = wait;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time.
inline WaitAwaiter wait_seconds(float seconds) {
    return {Routine::promise_type::Wait::Seconds, seconds};
}
// Waits this many seconds of real time (unaffected by the time scale).
inline WaitAwaiter wait_real_seconds(float seconds) {
    return {Routine::promise_type::Wait::RealSeconds, seconds};
}
// Waits until the next frame.
inline WaitAwaiter next_frame() {
    return {Routine::promise_type::Wait::Frame, 0.0f};
}

} // namespace eng
