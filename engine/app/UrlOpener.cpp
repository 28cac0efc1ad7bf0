/*
 * Accepts or refuses an address by comparing the text before its first "://" with a fixed list of
 * schemes, then scanning the whole address for blanks and control characters.
 */
#include "engine/app/UrlOpener.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace eng {

namespace {

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool has_space_or_control(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // The cast keeps UTF-8 bytes (0x80 and up) from comparing as negative, and so as control
        // characters, where char is signed.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

} // namespace

bool UrlOpener::is_allowed(std::string_view address) {
    constexpr std::array<std::string_view, 3> schemes{"http", "https", "market"};
    constexpr std::string_view separator = "://";
    std::size_t end_of_scheme = address.find(separator);
    if (end_of_scheme == std::string_view::npos ||
        address.size() == end_of_scheme + separator.size()) {
        return false;
    }
    std::string_view scheme = address.substr(0, end_of_scheme);
    bool known = std::any_of(schemes.begin(), schemes.end(), [scheme](std::string_view s) {
        return equals_ignoring_case(s, scheme);
    });
    return known && !has_space_or_control(address);
}

} // namespace eng
