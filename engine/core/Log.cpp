#include "engine/core/Log.h"

#include <iostream>

namespace eng {

namespace {
bool g_enabled = true; // one switch for the whole program, as the game expects
} // namespace

void Log::info(std::string_view line) {
    write("info", line);
}
void Log::warning(std::string_view line) {
    write("warning", line);
}
void Log::error(std::string_view line) {
    write("error", line);
}

void Log::set_enabled(bool enabled) {
    g_enabled = enabled;
}
bool Log::enabled() {
    return g_enabled;
}

void Log::set_sink(Sink sink) {
    sink_ = std::move(sink);
}

void Log::write(std::string_view level, std::string_view line) {
    if (!g_enabled) {
        return;
    }
    if (sink_) {
        sink_(level, line);
        return;
    }
    std::cerr << '[' << level << "] " << line << '\n';
}

} // namespace eng
