#pragma once
#include <string>
#include <string_view>

namespace eng {

// Appends `text` to `out` as a JSON string, quotes included: the quote, the backslash and
// the control characters are escaped (\n, \r and \t by name, the rest as \u00xx); every
// other byte, UTF-8 included, passes through as it is.
void append_json_string(std::string& out, std::string_view text);

// The same, as a string of its own.
std::string json_string(std::string_view text);

} // namespace eng
