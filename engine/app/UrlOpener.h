#pragma once
#include <string>
#include <string_view>

namespace eng {

// Opens an address in the system's browser or store app. Application checks every
// address with is_allowed() before handing it to an opener.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns whether the system accepted the request (not whether a page appeared).
    virtual bool open(const std::string& address) = 0;

    // The addresses the game may open: web pages and store pages.
    //   scheme  http, https or market (the phone store's "market://details?id=..."),
    //           in any letter case, followed by "://" and at least one more character;
    //   and no spaces or control characters anywhere.
    // Anything else (file:, javascript:, intent:, a bare word, "-x" that a launcher
    // would read as an option) is refused, so a promotion file cannot make the game
    // launch arbitrary programs or local files.
    static bool is_allowed(std::string_view address);
};

} // namespace eng
