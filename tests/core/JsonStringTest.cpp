/*
 * Runs the JSON string quoting over a table of inputs and expected outputs, then checks the form
 * that appends to an existing string.
 */
#include "engine/core/JsonString.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonString, EscapesQuotesBackslashesAndControlCharactersOnly) {
    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\n\r\t", R"("\n\r\t")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"}, // the control range's ends
        {"\x20\x7f", "\"\x20\x7f\""},                              // just outside it: as is
        {"r\xc3\xa9gion \xf0\x9f\x9a\xb2", "\"r\xc3\xa9gion \xf0\x9f\x9a\xb2\""}, // UTF-8 as is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::json_string(c.text), c.json);
    }
    // Starts with text already in it, to show that the quoted value goes behind it and does not
    // replace it.
    std::string out = "x: ";
    eng::append_json_string(out, "y");
    EXPECT_EQ(out, R"(x: "y")");
}

} // namespace
