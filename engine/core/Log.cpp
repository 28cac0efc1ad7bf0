/*
 * Hands each line that passes the inline switch to the sink, or to standard error without one.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace eng {

void Log::set_sink(Sink sink) {
    sink_ = std::move(sink);
}

void Log::write(std::string_view level, std::string_view line) {
    if (sink_) {
        sink_(level, line);
        return;
    }
    std::cerr << '[' << level << "] " << line << '\n';
}

} // namespace eng
