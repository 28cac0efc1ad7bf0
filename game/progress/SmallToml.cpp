/*
 * Checks size, line length and bytes in one pass before handing the text to toml++, and turns a
 * parse exception into an error string, so callers only look at the result.
 */
#include "game/progress/SmallToml.h"

#include <algorithm>

namespace SmallToml {

std::string At(const toml::source_region& where, const std::string& message) {
    return "line " + std::to_string(where.begin.line) + ", column " +
           std::to_string(where.begin.column) + ": " + message;
}

Parsed Parse(std::string_view text, std::size_t maxBytes, std::size_t maxLine) {
    if (text.size() > maxBytes) {
        return {std::nullopt, "larger than " + std::to_string(maxBytes) + " bytes"};
    }
    std::size_t line = 1;
    for (std::size_t start = 0; start < text.size(); ++line) {
        // The last line may lack a newline; find then gives npos, which min cuts to the text's
        // size.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end - start > maxLine) {
            return {std::nullopt, "line " + std::to_string(line) + ": longer than " +
                                      std::to_string(maxLine) + " bytes"};
        }
        // These files hold plain ASCII only; the parser's handling of other bytes outside
        // strings is undefined, so they are refused before it sees them.
        for (std::size_t i = start; i < end; ++i) {
            // Where char is signed, such a byte is negative and would pass the comparison without
            // the cast.
            if (static_cast<unsigned char>(text[i]) >= 0x80) {
                return {std::nullopt, "line " + std::to_string(line) + ", column " +
                                          std::to_string(i - start + 1) +
                                          ": only plain ASCII text belongs in this file"};
            }
        }
        // Steps over the newline. For "ab\ncd" start goes 0, 3, 6, and 6 ends the loop.
        start = end + 1;
    }
    try {
        return {toml::parse(text), {}};
    } catch (const toml::parse_error& error) {
        return {std::nullopt, At(error.source(), std::string(error.description()))};
    }
}

} // namespace SmallToml
