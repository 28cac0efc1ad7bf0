#pragma once
#include <atomic>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// The engine's diagnostic log. One program-wide switch turns all output off (the game
// does so at start-up); tests can read what was logged.
//
// A switched-off line must cost next to nothing, because some components log on every
// physics step. Every call tests the switch inline before anything else happens. A line
// that takes work to build (numbers turned into text) is passed as a callable returning
// the text, which runs only when the log is on:
//
//   log.info([&] { return "Point " + to_text(point); });
class Log {
public:
    void info(std::string_view line) { emit("info", line); }
    void warning(std::string_view line) { emit("warning", line); }
    void error(std::string_view line) { emit("error", line); }

    template <class MakeLine>
    requires std::invocable<MakeLine&>
    void info(MakeLine&& make_line) { emit_built("info", make_line); }
    template <class MakeLine>
    requires std::invocable<MakeLine&>
    void warning(MakeLine&& make_line) { emit_built("warning", make_line); }
    template <class MakeLine>
    requires std::invocable<MakeLine&>
    void error(MakeLine&& make_line) { emit_built("error", make_line); }

    // Program-wide on/off switch for log output.
    static void set_enabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }
    static bool enabled() { return enabled_.load(std::memory_order_relaxed); }

    // Where lines go: standard error by default; a test may capture them instead.
    using Sink = std::function<void(std::string_view level, std::string_view line)>;
    void set_sink(Sink sink);

private:
    void emit(std::string_view level, std::string_view line) {
        if (enabled()) {
            write(level, line);
        }
    }
    template <class MakeLine> void emit_built(std::string_view level, MakeLine& make_line) {
        if (enabled()) {
            const std::string line(make_line());
            write(level, line);
        }
    }
    // Out of line: only reached with the log on.
    void write(std::string_view level, std::string_view line);

    // One switch for the whole program, as the game expects; on at start.
    static inline std::atomic<bool> enabled_{true};
    Sink sink_;
};

} // namespace eng
