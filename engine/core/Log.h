#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The engine's diagnostic log. One program-wide switch turns all output off (the game
// does so at start-up); tests can read what was logged.
class Log {
public:
    void info(std::string_view line);
    void warning(std::string_view line);
    void error(std::string_view line);

    // Program-wide on/off switch for log output.
    static void set_enabled(bool enabled);
    static bool enabled();

    // Where lines go: standard error by default; a test may capture them instead.
    using Sink = std::function<void(std::string_view level, std::string_view line)>;
    void set_sink(Sink sink);

private:
    void write(std::string_view level, std::string_view line);
    Sink sink_;
};

} // namespace eng
