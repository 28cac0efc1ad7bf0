#include "engine/core/Contain.h"

namespace eng {

std::string exception_text(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is no std::exception";
    }
}

void report_failure(Log& log, std::string_view where, const std::exception_ptr& error) {
    // Building the line may itself throw (out of memory); a report must never escape.
    try {
        log.error([&] { return std::string(where) + " failed: " + exception_text(error); });
    } catch (...) {
    }
}

} // namespace eng
