/*
 * Sorts controller mapping text into usable lines, complaints and a count of lines meant for other
 * platforms. Parse cuts the text into lines and gives each to CheckLine, which checks the id and
 * the name itself and passes every further element to CheckElement. The checks answer with a
 * message, where empty means good, and the first problem ends the line. They work on views into
 * the caller's text, and only the results are copied into strings.
 */
#include "engine/input/ControllerMappings.h"

#include <algorithm>
#include <array>

namespace eng::ControllerMappings {
namespace {

// The elements a mapping may bind: the buttons and axes of the common pad.
constexpr std::array<std::string_view, 27> Elements{"a",
                                                    "b",
                                                    "x",
                                                    "y",
                                                    "back",
                                                    "guide",
                                                    "start",
                                                    "leftstick",
                                                    "rightstick",
                                                    "leftshoulder",
                                                    "rightshoulder",
                                                    "dpup",
                                                    "dpdown",
                                                    "dpleft",
                                                    "dpright",
                                                    "misc1",
                                                    "paddle1",
                                                    "paddle2",
                                                    "paddle3",
                                                    "paddle4",
                                                    "touchpad",
                                                    "leftx",
                                                    "lefty",
                                                    "rightx",
                                                    "righty",
                                                    "lefttrigger",
                                                    "righttrigger"};

// Keys that carry a word, not a binding: the platform, the checksum, hints, and the
// Android SDK bounds.
constexpr std::array<std::string_view, 5> Notes{"platform", "crc", "hint", "sdk>=", "sdk<="};

// Plain ASCII comparisons, so the answer does not depend on the locale and any char value may be
// passed, which std::isxdigit does not allow for negative ones.
bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view s) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

// 1 to 3 digits at the front of `s`; how many, 0 when none (or too many).
std::size_t Index(std::string_view s) {
    // Counts the whole run before judging it, so "1234" gives 0 and is refused instead of being
    // read as 123 with a 4 left over.
    std::size_t n = 0;
    while (n < s.size() && IsDigit(s[n])) {
        ++n;
    }
    return n <= 3 ? n : 0;
}

// A binding: [+-] then bN, aN (with "~" to invert) or hN.M (M a direction bit).
bool IsBinding(std::string_view v) {
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        v.remove_prefix(1);
    }
    // A kind letter and at least one digit must remain after the sign. This also keeps front() off
    // an empty view.
    if (v.size() < 2) {
        return false;
    }
    const char kind = v.front();
    v.remove_prefix(1);
    const std::size_t digits = Index(v);
    if (digits == 0) {
        return false;
    }
    v.remove_prefix(digits);
    // What is left after the digits decides: "b12" leaves nothing, "a3~" leaves "~" and "h0.4"
    // leaves ".4", all good. "b3~" fails because only an axis can be inverted, and "h0.3" because
    // 3 is two direction bits at once.
    switch (kind) {
    case 'b':
        return v.empty();
    case 'a':
        return v.empty() || v == "~";
    case 'h':
        return v == ".1" || v == ".2" || v == ".4" || v == ".8";
    default:
        return false;
    }
}

bool HasControl(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters, so UTF-8 names would be refused without the cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// Why the element "key:value" is wrong, or empty; `bindings` counts the binding ones.
std::string CheckElement(std::string_view element, int& bindings) {
    // Split at the first colon, so a value may hold further colons, as a hint can.
    const std::size_t colon = element.find(':');
    if (colon == std::string_view::npos) {
        return "\"" + std::string(element) + "\" is not element:binding";
    }
    std::string_view key = element.substr(0, colon);
    const std::string_view value = element.substr(colon + 1);
    // Looked up before a sign is dropped, and not counted: a line holding only such words still
    // binds nothing.
    if (OneOf(Notes, key)) {
        if (value.empty()) {
            return "\"" + std::string(key) + "\" has no value";
        }
        if (key == "crc" &&
            (value.size() != 4 || !std::all_of(value.begin(), value.end(), IsHex))) {
            return "crc must be 4 hex digits, not \"" + std::string(value) + "\"";
        }
        return {};
    }
    // "-leftx:b3" is looked up as "leftx". The message below goes back to `element`, so it shows
    // the sign as written.
    if (!key.empty() && (key.front() == '+' || key.front() == '-')) {
        key.remove_prefix(1); // half of an axis
    }
    if (!OneOf(Elements, key)) {
        return "unknown element \"" + std::string(element.substr(0, colon)) + "\"";
    }
    if (!IsBinding(value)) {
        return "\"" + std::string(value) + "\" is not a binding (bN, aN, aN~, hN.M)";
    }
    ++bindings;
    return {};
}

// "\r" is dropped only at the end, where Windows line ends leave it; one inside the line stays and
// CheckLine refuses it. The result is a view into the same text.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    return s;
}

// The value of the line's "platform:" element, empty when it names none.
std::string_view PlatformOf(std::string_view line) {
    // The leading comma makes the key match whole, and the 10 skipped characters are ",platform:".
    // The value runs to the next comma or, without one, to the end of the line.
    const std::size_t at = line.find(",platform:");
    if (at == std::string_view::npos) {
        return {};
    }
    std::string_view rest = line.substr(at + 10);
    return rest.substr(0, rest.find(','));
}

} // namespace

std::string CheckLine(std::string_view line) {
    if (line.size() > MaxLineBytes) {
        return "longer than " + std::to_string(MaxLineBytes) + " bytes";
    }
    if (HasControl(line)) {
        return "holds a control character";
    }
    // Without a comma the whole line is taken as the id. A stray word is then reported as a bad
    // id, and only a well-formed id standing alone gets as far as "no name after the id".
    const std::size_t first = line.find(',');
    const std::string_view guid = line.substr(0, first);
    if (guid != "xinput" && (guid.size() != 32 || !std::all_of(guid.begin(), guid.end(), IsHex))) {
        // Cut at 40 bytes to keep the message short, yet past 32, so an id that is too long still
        // looks too long.
        return "the controller's id must be 32 hex digits, not \"" +
               std::string(guid.substr(0, 40)) + "\"";
    }
    if (first == std::string_view::npos) {
        return "no name after the id";
    }
    std::string_view rest = line.substr(first + 1);
    const std::size_t second = rest.find(',');
    const std::string_view name = rest.substr(0, second);
    if (name.empty() || name.size() > MaxNameBytes) {
        return "the name must be 1 to " + std::to_string(MaxNameBytes) + " bytes";
    }
    int bindings = 0;
    // A comma at the very end leaves `rest` empty and simply ends the loop, so "a:b0," is good.
    // Two commas with more to come leave an empty element, which is refused.
    rest = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view element = rest.substr(0, comma);
        if (element.empty()) {
            return "an empty element (two commas in a row)";
        }
        if (std::string problem = CheckElement(element, bindings); !problem.empty()) {
            return problem;
        }
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    if (bindings == 0) {
        return "binds nothing";
    }
    return {};
}

// `number` counts blank and comment lines too, so problems carry the line number an editor shows.
// A newline at the end of the text adds no extra line.
Parsed Parse(std::string_view text, std::string_view file, std::string_view platform) {
    Parsed parsed;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Checked before the platform is looked at, so a bad line is reported even when it is
        // meant for another platform. A line that names no platform is kept for all.
        if (const std::string problem = CheckLine(line); !problem.empty()) {
            parsed.problems.push_back(std::string(file) + ":" + std::to_string(number) + ": " +
                                      problem);
        } else if (const std::string_view own = PlatformOf(line); !own.empty() && own != platform) {
            ++parsed.other_platform;
        } else {
            parsed.mappings.emplace_back(line);
        }
    }
    return parsed;
}

} // namespace eng::ControllerMappings
