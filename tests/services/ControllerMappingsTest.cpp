// The line checker of gamecontrollerdb.txt: a table of good and bad lines, and a file of
// them reported by line number with the other platforms' lines left out.
#include "engine/input/ControllerMappings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::ControllerMappings::CheckLine;
using eng::ControllerMappings::Parse;

// A well-formed device id of 32 hex digits, put in front of the rows so that each one tests only
// what follows it.
const std::string Guid = "030000005e0400008e02000010010000";

TEST(ControllerMappingsTest, GoodAndBadLines) {
    // Between them these rows cover buttons, hats, whole, half and inverted axes, the word xinput
    // in place of the hex id, and the crc and hint elements. The third has no comma at its end, so
    // the closing comma is optional.
    const std::string good[] = {
        Guid + ",Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,",
        Guid + ",Pad with (spaces) é,dpup:h0.1,dpleft:h0.8,lefttrigger:a2,righttrigger:a5~,",
        Guid + ",Half axes,+leftx:h0.2,-leftx:h0.8,righty:-a3,back:b6",
        "xinput,XInput Controller,a:b0,platform:Windows,",
        Guid + ",Checked,crc:8a1f,a:b0,hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,",
    };
    for (const std::string& line : good) {
        // An empty answer means the line is accepted; otherwise it holds the reason.
        EXPECT_EQ(CheckLine(line), "") << line;
    }
    // Each reason is only a part of the expected message. The rows go through the line from left
    // to right: id, name, then elements. A platform alone does not count as a binding, and a hat
    // takes 1, 2 or 8 above but not 3.
    const std::pair<std::string, const char*> bad[] = {
        {"", "32 hex digits"},
        {"0300005e04,Pad,a:b0", "32 hex digits"},
        {"030000005e0400008e0200001001000z,Pad,a:b0", "32 hex digits"},
        {Guid, "no name"},
        {Guid + ",,a:b0", "name must be"},
        {Guid + "," + std::string(256, 'n') + ",a:b0", "name must be"},
        {Guid + ",Pad", "binds nothing"},
        {Guid + ",Pad,platform:Linux,", "binds nothing"},
        {Guid + ",Pad,a:b0,,b:b1", "empty element"},
        {Guid + ",Pad,leftshoudler:b4", "unknown element \"leftshoudler\""},
        {Guid + ",Pad,a", "not element:binding"},
        {Guid + ",Pad,a:", "not a binding"},
        {Guid + ",Pad,a:c0", "not a binding"},
        {Guid + ",Pad,a:b", "not a binding"},
        {Guid + ",Pad,a:b1234", "not a binding"},
        {Guid + ",Pad,a:b0x", "not a binding"},
        {Guid + ",Pad,dpup:h0.3", "not a binding"},
        {Guid + ",Pad,dpup:h0", "not a binding"},
        {Guid + ",Pad,leftx:a0~~", "not a binding"},
        {Guid + ",Pad,a:b0,platform:", "has no value"},
        {Guid + ",Pad,crc:12,a:b0", "crc must be"},
        {Guid + ",Pa\td,a:b0", "control character"},
        {Guid + ",Pad,a:b0," + std::string(2100, 'x'), "longer than"},
    };
    for (const auto& [line, reason] : bad) {
        const std::string problem = CheckLine(line);
        EXPECT_NE(problem.find(reason), std::string::npos) << line << "\n -> " << problem;
    }
}

TEST(ControllerMappingsTest, AFileIsCheckedLineByLine) {
    const std::string text = "# my pads\r\n"
                             "\n" +
                             Guid + ",Mine,a:b0,b:b1,platform:Linux,\r\n" + //
                             Guid + ",Typo,a:b0,stat:b7,\n" +               // line 4
                             "  " + Guid + ",Indented,x:b2,\n" +            //
                             Guid + ",Theirs,a:b0,platform:Mac OS X,\n" +   //
                             "not a mapping at all"; // line 7, no newline at the end
    const auto parsed = Parse(text, "gamecontrollerdb.txt", "Linux");
    // "Indented" names no platform and is kept, so only a line naming a different one is left out.
    ASSERT_EQ(parsed.mappings.size(), 2u);
    // The carriage return is gone from the stored line, as are the leading spaces of the next one.
    EXPECT_EQ(parsed.mappings[0], Guid + ",Mine,a:b0,b:b1,platform:Linux,");
    EXPECT_EQ(parsed.mappings[1], Guid + ",Indented,x:b2,");
    ASSERT_EQ(parsed.problems.size(), 2u);
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the file name and line.
    EXPECT_EQ(parsed.problems[0].rfind("gamecontrollerdb.txt:4: unknown element \"stat\"", 0), 0u)
        << parsed.problems[0];
    EXPECT_EQ(parsed.problems[1].rfind("gamecontrollerdb.txt:7: ", 0), 0u) << parsed.problems[1];
    // A line for another platform is counted here and is not a problem.
    EXPECT_EQ(parsed.other_platform, 1);
}

} // namespace
