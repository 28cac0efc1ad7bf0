/*
 * Builds the CLI11 validators that judge an option's text while it is still text. Each function
 * returns a validator whose lambda answers with an empty string to accept the value or with the
 * reason to refuse it; the last argument is the short description of the accepted values. Bounds
 * are captured by value, so a validator does not depend on the call that made it. Messages that
 * quote the typed text pass it through one helper that limits its length.
 */
#include "app/OptionChecks.h"

#include "engine/app/AtomicFile.h"

#include <charconv>
#include <cmath>
#include <sys/stat.h>

namespace {

// The typed text, cut short so a pasted page does not fill the screen.
std::string Shown(const std::string& text) {
    // A text of 64 bytes is quoted whole; one of 65 shows its first 64 and three dots.
    constexpr std::size_t longest = 64;
    return "\"" + (text.size() > longest ? text.substr(0, longest) + "..." : text) + "\"";
}

} // namespace

CLI::Validator WholeNumber(std::int64_t low, std::int64_t high) {
    const std::string range = std::to_string(low) + ".." + std::to_string(high);
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            std::int64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // from_chars stops at the first character it cannot use, so "12x" parses as 12 and
            // only `stop == end` refuses it. A number too big for 64 bits comes back as an error.
            if (!text.empty() && error == std::errc{} && stop == end && value >= low &&
                value <= high) {
                return {};
            }
            return "must be a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high) + ", not " + Shown(text);
        },
        range);
}

CLI::Validator SecondsBetween(double low, double high) {
    const auto bound = [](double v) {
        std::string s = std::to_string(v);
        // to_string writes six decimals: 0.5 goes from "0.500000" to "0.5", and 60 from
        // "60.000000" to "60." and then "60". The point stops the trimming before it reaches the
        // whole part's own zeros.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') {
            s.pop_back();
        }
        return s;
    };
    const std::string range = bound(low) + ".." + bound(high);
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (!text.empty() && error == std::errc{} && stop == end && std::isfinite(value) &&
                value >= low && value <= high) {
                return {};
            }
            return "must be a number of seconds from " + range + ", not " + Shown(text);
        },
        range + " s");
}

CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? "must not be empty" : std::string{};
        },
        "TEXT");
}

CLI::Validator OutputPath() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty()) {
                return "must not be empty";
            }
            return eng::why_not_writable_here(text);
        },
        "FILE");
}

CLI::Validator InputFile() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty()) {
                return "must not be empty";
            }
            struct stat info {};
            // stat follows symbolic links, so a link to a regular file passes, and it learns the
            // kind without opening the path.
            if (::stat(text.c_str(), &info) != 0) {
                return "no such file: " + Shown(text);
            }
            if (!S_ISREG(info.st_mode)) {
                return Shown(text) + " is " + eng::file_kind(info.st_mode) + ", not a file";
            }
            return {};
        },
        "FILE");
}
