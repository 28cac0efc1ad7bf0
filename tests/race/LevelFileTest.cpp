/*
 * Feeds level texts to the level parser and pins down what comes back: the problems with their
 * line and column, or the filled-in level. The first tests parse strings in memory, and most of
 * their texts grow out of one small good level, so the places they expect depend on its exact line
 * count. The library tests then load whole folders, both the shipped levels and folders written by
 * a fixture, and check which levels are kept and which problems are listed. The scene tests hand a
 * shared library to a race, sometimes refill it in place, and run frames to see that the scene
 * builds the chosen level or falls back to the menu.
 */
#include "tests/race/RaceFixture.h"

#include "game/race/TomlReader.h"

#include <gmock/gmock.h>

#include <fstream>

namespace race_test {
namespace {

using ::testing::HasSubstr;

// Joins the copies with nothing between them, so a caller that needs separators or line ends puts
// them in the text: Repeat(".a", 3) gives ".a.a.a". Zero times gives an empty string.
std::string Repeat(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// The smallest good numbered level; broken files below change one thing each.
const std::string Minimal = R"(level = 1
[start]
position = [0, 0, 0]
[finish]
position = [0, 1, 20]
[[deck]]
position = [0, -0.5, 10]
size = [30, 1, 40]
)";

// One row of the table below. The text is a std::string because many rows are put together at run
// time from Minimal and Repeat, while the other two fields are plain literals.
struct Broken {
    // Also becomes the name of the row's test once its punctuation is replaced, so two rows must
    // differ in more than spaces or commas.
    const char* what;
    std::string text;
    const char* message; // "line:column: text" the first problem must start with
};

// Carries no state of its own; it exists to tie the parameter type to the test body and to the
// table.
class BrokenLevelFile : public ::testing::TestWithParam<Broken> {};

// Looks at the first problem alone, so a row may cause further problems without failing. A row
// whose fault comes with others has to expect the one the parser lists first, which need not be
// the one nearest the top of the text.
TEST_P(BrokenLevelFile, IsRefusedWithItsPlaceAndReason) {
    const Broken& broken = GetParam();
    // The name is a label for the messages; the text itself is passed in, and no file called
    // bad.toml has to exist.
    const LevelFile::Result result = LevelFile::Parse(broken.text, "bad.toml");
    ASSERT_FALSE(result.ok());
    // Stops the test here when the list is empty, because front() on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(result.problems.empty());
    // Putting the file name and its colon before the expected text pins the line number exactly:
    // "1:9:" alone would also be found inside "11:9:". The end of the message stays open, so a row
    // can quote just the part that matters to it.
    EXPECT_THAT(result.problems.front().ToString(),
                HasSubstr(std::string("bad.toml:") + broken.message));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLevelFile,
    ::testing::Values(
        Broken{"not TOML at all", "level = = 1\n", "1:9: not a valid TOML file"},
        Broken{"unknown key, at the key",
               Minimal + "[[checkpoint]]\nid = \"a\"\nposition = [0,1,5]\nradus = 2\n",
               "12:1: unknown key \"radus\" in [[checkpoint]] number 1"},
        Broken{"unknown top-level key", "levle = 1\n" + Minimal,
               "1:1: unknown key \"levle\" in the top level"},
        Broken{"neither a level number nor the free ride", "[start]\nposition = [0,0,0]\n",
               "1:1: missing \"level = N\""},
        Broken{"missing start", "level = 1\n[finish]\nposition = [0,1,20]\n",
               "1:1: missing \"start\" in the top level"},
        Broken{"start without its position",
               "level = 1\n[start]\nheading = 0\n[finish]\nposition = [0,1,2]\n",
               "2:1: missing \"position\" in [start]"},
        Broken{"missing finish", "level = 1\n[start]\nposition = [0,0,0]\n",
               "1:1: missing [finish]"},
        Broken{"level number out of range",
               "level = 0\n[start]\nposition = [0,0,0]\n[finish]\nposition = [0,1,2]\n",
               "1:9: \"level\" in the top level must be a whole number from 1 to 99"},
        Broken{"time allowance out of range", Minimal + "[mission]\nkind = \"timed\"\ntime = -5\n",
               "11:8: \"time\" in [mission] must be a number from 1 to 3600"},
        Broken{"unknown mission kind", Minimal + "[mission]\nkind = \"sprint\"\n",
               "10:8: \"kind\" in [mission] must be one of \"race\", \"timed\", \"survival\""},
        Broken{"position with two numbers",
               "level = 1\n[start]\nposition = [0, 0]\n[finish]\nposition = [0,1,2]\n",
               "3:12: \"position\" in [start] must be three numbers"},
        Broken{"a size of zero", Minimal + "[[box]]\nsize = [1, 0, 1]\nposition = [0,0,0]\n",
               "10:8: \"size\" in [[box]] number 1 must be three numbers [x, y, z], each from 0.05 "
               "to 1000"},
        Broken{"a bad colour", Minimal + "[[deck]]\nposition = [0,0,0]\ncolor = \"#12345g\"\n",
               "11:9: \"color\" in [[deck]] number 2 must be a colour"},
        Broken{"a next point that does not exist",
               Minimal + "[[checkpoint]]\nid = \"a\"\nposition = [0,1,5]\nnext = \"b\"\n",
               "12:8: \"next\" names the checkpoint \"b\", which this level does not have"},
        Broken{"two checkpoints with one id",
               Minimal + "[[checkpoint]]\nid = \"a\"\nposition = [0,1,5]\n[[checkpoint]]\nid = "
                         "\"a\"\nposition = [0,1,9]\n",
               "13:6: a second checkpoint with the id \"a\""},
        Broken{"a chain that loops",
               Minimal + "[[checkpoint]]\nid = \"a\"\nposition = [0,1,5]\nnext = "
                         "\"b\"\n[[checkpoint]]\nid = \"b\"\nposition = [0,1,9]\nnext = \"a\"\n",
               "9:1: the checkpoint chain comes back to \"a\""},
        Broken{"ball and box at once",
               Minimal +
                   "[[checkpoint]]\nid = \"a\"\nposition = [0,1,5]\nradius = 2\nsize = [1,1,1]\n",
               "13:8: give either \"radius\""},
        Broken{"an unknown sky", "skies = [\"day\", \"noon\"]\n" + Minimal,
               "1:17: \"skies\" in the top level may only name"},
        Broken{"a health kit worth nothing",
               Minimal + "[[health_kit]]\nposition = [0,0,0]\namount = 0\n",
               "11:10: \"amount\" in [[health_kit]] number 1 must be a number from 1 to 100"},
        Broken{"laps without a line",
               Minimal + "[laps]\ncount = 2\nchecker = { position = [0,0,0], size = [1,1,1] "
                         "}\nguard = { position = [0,0,0], size = [1,1,1] }\n",
               "9:1: missing \"line\" in [laps]"},
        Broken{"a free ride with checkpoints",
               "free_ride = true\n[start]\nposition = [0,0,0]\n[[checkpoint]]\nid = "
               "\"a\"\nposition = [0,0,0]\n",
               "4:1: the free ride has no \"checkpoint\""},
        Broken{"an opponent on a route the level does not have",
               Minimal + "[[opponent]]\nroute = \"loop\"\nposition = [0,0,0]\n",
               "10:9: \"route\" names the route \"loop\", which this level does not have"},
        Broken{"a route of one point", Minimal + "[[route]]\nid = \"a\"\npoints = [[0,0,0]]\n",
               "11:10: \"points\" in [[route]] number 1 must be a list of at least 2 points"},
        Broken{"a route point of two numbers, at the point",
               Minimal + "[[route]]\nid = \"a\"\npoints = [[0,0,0], [1,1]]\n",
               "11:20: \"points\" in [[route]] number 1 must be a list of at least 2 points"},
        Broken{"two routes with one id",
               Minimal + "[[route]]\nid = \"a\"\npoints = [[0,0,0], [1,0,1]]\n[[route]]\nid = "
                         "\"a\"\npoints = [[0,0,0], [1,0,1]]\n",
               "13:6: a second route with the id \"a\""},
        Broken{"an opponent faster than any car",
               Minimal + "[[route]]\nid = \"a\"\npoints = [[0,0,0], [1,0,1]]\n[[opponent]]\nroute "
                         "= \"a\"\nposition = [0,0,0]\nmax_speed = 250\n",
               "15:13: \"max_speed\" in [[opponent]] number 1 must be a number from 10 to 200"},
        Broken{"a brake zone that stops the cars",
               Minimal + "[[brake_zone]]\nposition = [0,0,0]\nsize = [4,2,4]\ntarget_speed = 0\n",
               "12:16: \"target_speed\" in [[brake_zone]] number 1 must be a number from 5 to 200"},
        Broken{"intro cameras without a story camera",
               Minimal + "[[intro_camera]]\nposition = [0,1,0]\nlook_at = [0,0,5]\n",
               "9:1: intro cameras show while the race waits for the mission panel"},
        Broken{"a free ride with an opponent",
               "free_ride = true\n[start]\nposition = [0,0,0]\n[[route]]\nid = \"a\"\npoints = "
               "[[0,0,0], [1,0,1]]\n[[opponent]]\nroute = \"a\"\nposition = [0,0,0]\n",
               "4:1: the free ride has no \"route\""},
        Broken{"unknown city style", "city = { style = \"moon_base\" }\n" + Minimal,
               "1:18: \"style\" in [city] must be one of"},
        Broken{"city street too far down", "city = { height = 900 }\n" + Minimal,
               "1:19: \"height\" in [city] must be a number from 5 to 500"},
        Broken{"unknown roof furniture",
               Minimal + "[[box]]\nposition = [0,0,5]\nsize = [1,1,1]\nkind = \"sofa\"\n",
               "12:8: \"kind\" in [[box]] number 1 must be one of"},
        Broken{"a table written as a value", "level = 1\nstart = 3\n[finish]\nposition = [0,1,2]\n",
               "2:9: \"start\" in the top level must be a table"},
        // Names other entries refer to are never empty: an opponent on route "" aborted the
        // race start, a checkpoint "" was built but never on the chain.
        Broken{"an opponent on the empty route",
               Minimal + "[[route]]\nid = \"a\"\npoints = [[0,0,0], [1,0,1]]\n[[opponent]]\nroute "
                         "= \"\"\nposition = [0,0,0]\n",
               "13:9: \"route\" in [[opponent]] number 1 must be a name of 1 to 40 characters"},
        Broken{"a route without a name",
               Minimal + "[[route]]\nid = \"\"\npoints = [[0,0,0], [1,0,1]]\n",
               "10:6: \"id\" in [[route]] number 1 must be a name of 1 to 40 characters"},
        Broken{"two checkpoints without a name",
               Minimal + "[[checkpoint]]\nid = \"\"\nposition = [0,1,5]\n[[checkpoint]]\nid = "
                         "\"\"\nposition = [0,1,9]\n",
               "10:6: \"id\" in [[checkpoint]] number 1 must be a name of 1 to 40 characters"},
        Broken{"a next point without a name",
               Minimal + "[[checkpoint]]\nid = \"a\"\nposition = [0,1,5]\nnext = \"\"\n",
               "12:8: \"next\" in [[checkpoint]] number 1 must be a name of 1 to 40 characters"},
        // What the parser cannot take is refused before it sees it: each of these took the
        // whole stack inside the parser.
        Broken{"a dotted key of 50,000 parts", Minimal + "a" + Repeat(".a", 50000) + " = 1\n",
               "9:16: a key or table name of more than 8 parts"},
        Broken{"a table name of 50,000 parts", Minimal + "[a" + Repeat(".a", 50000) + "]\n",
               "9:17: a key or table name of more than 8 parts"},
        Broken{"an inline table of 50,000 dotted parts",
               Minimal + "[laps]\nchecker = { position" + Repeat(".a", 50000) + " = 1 }\n",
               "10:35: a key or table name of more than 8 parts"},
        Broken{"lists nested 50,000 deep", Minimal + "x = " + Repeat("[", 50000) + "\n",
               "9:13: lists and inline tables nested more than 8 deep"},
        // Beyond ASCII outside strings and comments the parser's whitespace test was undefined
        // behaviour (found by fuzzing).
        Broken{"a letter beyond ASCII in a number", Minimal + "x = 1.\xd0\xa2\n",
               "9:7: a character other than plain ASCII outside a string or a comment"},
        Broken{"a letter beyond ASCII in a key", "z\xef\xbb\xb7 = 1\n" + Minimal,
               "1:2: a character other than plain ASCII outside a string or a comment"},
        Broken{"a letter beyond ASCII in a quoted key", "\"\xc3\xa9\" = 1\n" + Minimal,
               "1:2: a quoted key with a character other than plain ASCII"},
        Broken{"a letter beyond ASCII in a bare value, past a quote",
               Minimal + "x = 30.0f\"\xca\xbf\"\n",
               "9:11: a character other than plain ASCII outside a string or a comment"},
        Broken{"a letter beyond ASCII after a backslash in a multi-line string",
               Minimal + "x = \"\"\"a\\ \n\xc3\xa9\"\"\"\n",
               "9:9: a character other than plain ASCII right after a backslash"},
        Broken{"a line longer than a level needs", Minimal + "x = \"" + Repeat("x", 5000) + "\"\n",
               "9:4097: line 9 is longer than 4096 bytes"},
        Broken{"an unknown key of 500 KB", Minimal + Repeat("k", 500000) + " = 1\n",
               "9:4097: line 9 is longer than 4096 bytes"},
        Broken{"a dotted key inside a string is only text",
               Minimal + "x = \"" + Repeat(".a", 100) + "\"\n[[b" + Repeat(".b", 9) + "]]\n",
               "10:18: a key or table name of more than 8 parts"},
        // Whatever passes is reachable: the start stands on a piece, every point lies within
        // a rider's reach above one.
        Broken{"a start over the void",
               "level = 1\n[start]\nposition = [0, 0, -50]\n[finish]\nposition = [0, 1, "
               "20]\n[[deck]]\nposition = [0, -0.5, 10]\nsize = [30, 1, 40]\n",
               "2:1: the start stands on nothing"},
        Broken{"a start sunk deep in its deck",
               "level = 1\n[start]\nposition = [0, -3, 0]\n[finish]\nposition = [0, 1, "
               "20]\n[[deck]]\nposition = [0, -0.5, 10]\nsize = [30, 4, 40]\n",
               "2:1: the start stands on nothing"},
        Broken{"a finish at y = 5000",
               "level = 1\n[start]\nposition = [0, 0, 0]\n[finish]\nposition = [0, 5000, "
               "20]\n[[deck]]\nposition = [0, -0.5, 10]\nsize = [30, 1, 40]\n",
               "4:1: the finish lies out of reach"},
        Broken{"a checkpoint beside every deck",
               Minimal + "[[checkpoint]]\nid = \"far\"\nposition = [60, 1, 10]\n",
               "9:1: the checkpoint \"far\" lies out of reach"},
        Broken{"a checkpoint under the deck",
               Minimal + "[[checkpoint]]\nid = \"low\"\nposition = [0, -8, 10]\n",
               "9:1: the checkpoint \"low\" lies out of reach"},
        // A level too heavy to ride at full frame rate is refused.
        Broken{"more pieces than the limit",
               Minimal + Repeat("[[box]]\nposition = [0,0,10]\nsize = [1,1,1]\n", 1000),
               "6:1: the level has 1001 solid pieces"},
        Broken{
            "decks stacked in one place",
            Minimal + Repeat("[[deck]]\nposition = [0, -0.5, 10]\nsize = [30, 1, 40]\n", 5),
            "6:1: the piece at [0.00, -0.50, 10.00] lies mostly inside 5 other pieces; at most 4"},
        Broken{"more opponents than the limit",
               Minimal + "[[route]]\nid = \"a\"\npoints = [[0,0,0], [1,0,1]]\n" +
                   Repeat("[[opponent]]\nroute = \"a\"\nposition = [0,0,0]\n", 9),
               "12:1: the level has 9 opponents"},
        Broken{"more route points than the limit",
               Minimal + "[[route]]\nid = \"a\"\npoints = [\n" + Repeat("[0,0,0],\n", 501) + "]\n",
               "9:1: the level has 501 route points"},
        Broken{"more checkpoints than the limit",
               Minimal + Repeat("[[health_kit]]\nposition = [0,0,10]\n", 201),
               "1:1: the level has 201 trigger volumes"},
        // Lengths count characters, not bytes; a long echo is cut short.
        Broken{"a name of 81 characters", "name = \"" + Repeat("\u00e9", 81) + "\"\n" + Minimal,
               "1:8: \"name\" in the top level must be a text of at most 80 characters"},
        Broken{
            "an unknown key of 4000 bytes", Repeat("k", 4000) + " = 1\n" + Minimal,
            "1:1: unknown key \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\" in the top level ("}),
    [](const ::testing::TestParamInfo<Broken>& row) {
        // GoogleTest accepts letters, digits and underscores in a parameter name and needs the
        // names to be unique. "not TOML at all" becomes "not_TOML_at_all"; two descriptions that
        // come out the same after this would clash.
        std::string name = row.param.what;
        for (char& c : name) {
            // The cast matters because isalnum is undefined for a negative value other than EOF,
            // and a plain char can be negative.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(LevelFile, ReportsEveryProblemOfAFileNotOnlyTheFirst) {
    const LevelFile::Result result =
        LevelFile::Parse("level = 100\nfoo = 1\n[start]\nposition = [0,0]\n", "bad.toml");
    std::vector<std::string> messages;
    for (const auto& problem : result.problems) {
        messages.push_back(problem.ToString());
    }
    EXPECT_THAT(messages, ::testing::ElementsAre(HasSubstr(":1:9: \"level\""),
                                                 HasSubstr(":4:12: \"position\""),
                                                 HasSubstr(":2:1: unknown key \"foo\""),
                                                 HasSubstr(":1:1: missing [finish]")));
}

// Past a screenful a file's problems are counted, not printed: 60,000 unknown keys printed
// 16 MB.
TEST(LevelFile, StopsListingProblemsAfterAScreenful) {
    std::string text = Minimal;
    for (int i = 0; i < 60000; ++i) {
        text += "key" + std::to_string(i) + " = 1\n";
    }
    const LevelFile::Result result = LevelFile::Parse(text, "bad.toml");
    // The extra entry is the closing summary. 60000 keys less the 59980 it counts leaves 20
    // problems listed in full, so the number in the summary has to change whenever MaxProblems
    // does.
    ASSERT_EQ(result.problems.size(), TomlReader::MaxProblems + 1);
    EXPECT_THAT(result.problems.front().ToString(),
                HasSubstr("bad.toml:9:1: unknown key \"key0\""));
    EXPECT_THAT(result.problems.back().ToString(),
                HasSubstr("and 59980 more problems in this file"));
    // Adds up the printed length as well, since a short list of very long messages would still
    // flood the screen. 21 entries have to fit in less than 8000 bytes together.
    std::size_t bytes = 0;
    for (const auto& problem : result.problems) {
        bytes += problem.ToString().size();
    }
    EXPECT_LT(bytes, 8000u);
}

// The limits count characters: a name of 80 two-byte letters is 160 bytes and good.
TEST(LevelFile, CountsANamesCharactersNotItsBytes) {
    // The letter takes two bytes in UTF-8 and size() counts bytes, so 80 letters give 160. The
    // table's row with 81 letters holds the other side of the same limit.
    EXPECT_EQ(ParseLevel("name = \"" + Repeat("\u00e9", 80) + "\"\n" + Minimal).name.size(), 160u);
}

// Text beyond ASCII is at home in strings and comments, and a byte-order mark may open the
// file.
TEST(LevelFile, TakesAByteOrderMarkAndLettersInStringsAndComments) {
    // The first three bytes are the UTF-8 byte-order mark. A hex escape runs on for as long as hex
    // digits follow, and it ends here because "n" is not one; a key starting with a letter from a
    // to f would be swallowed into the last byte and would need a split literal.
    const LevelData::Level level =
        ParseLevel("\xef\xbb\xbfname = \"Dächer \u00e9t\u00e9\" # \u00fcber\n" + Minimal);
    // The name comes back without the mark in front and without the comment behind it, its letters
    // unchanged.
    EXPECT_EQ(level.name, "Dächer \u00e9t\u00e9");
}

// The added entries leave out next, radius, amount and heading, and Minimal leaves out the
// mission, its time and the skies, so the values checked below come from the parser. Positions are
// still given, because they have no default and must lie over the deck to pass the reach check.
TEST(LevelFile, FillsTheDefaultsALevelLeavesOut) {
    const LevelData::Level level = ParseLevel(Minimal + R"(
[[checkpoint]]
id = "a"
position = [10, 1, 0]
[[checkpoint]]
id = "b"
position = [10, 1, 10]
[[health_kit]]
position = [1, 0, 1]
)");
    EXPECT_EQ(level.mission, LevelData::Mission::Race);
    EXPECT_EQ(level.time, 120.0f);
    // Has to be an ASSERT: the lines below index the list directly and would read past its end if
    // a checkpoint were lost.
    ASSERT_EQ(level.checkpoints.size(), 2u);
    // Each checkpoint leads to the one after it, the last to the finish; a reset faces
    // the next point.
    EXPECT_EQ(level.checkpoints[0].next, "b");
    // "finish" stands in the same field as a checkpoint's id. It is filled in for the last entry
    // of the file, so adding a third checkpoint would make "b" lead to that one instead.
    EXPECT_EQ(level.checkpoints[1].next, "finish");
    EXPECT_NEAR(level.checkpoints[0].target.heading, 0.0f, 1e-4f);   // b lies along +z
    // Headings are in degrees, zero along +z and positive towards +x. From b at (10, 1, 10) to
    // Minimal's finish at (0, 1, 20) the offset is -10 in x and +10 in z, and atan2(-10, 10) is
    // -45 degrees. The tolerance allows for rounding in that conversion.
    EXPECT_NEAR(level.checkpoints[1].target.heading, -45.0f, 1e-3f); // the finish: -x, +z
    EXPECT_EQ(level.checkpoints[0].volume.radius, 3.0f);
    EXPECT_EQ(level.health_kits.at(0).amount, 30.0f);
    EXPECT_EQ(level.skies, std::vector<std::string>{"day"});
}

// The city table goes in front of Minimal because a key of the top level has to come before the
// first table header; appended, it would be read as a key of the deck.
TEST(LevelFile, ReadsTheCityLookAndKeepsTheDefaultCityWithout) {
    const LevelData::Level harbour =
        ParseLevel("city = { style = \"harbour\", height = 25, seed = 7 }\n" + Minimal);
    EXPECT_EQ(harbour.city.style, "harbour");
    EXPECT_EQ(harbour.city.height, 25.0f);
    EXPECT_EQ(harbour.city.seed, 7);
    // The tank is 4 high with its centre at y = 2, so its foot is at 0, level with the deck's top
    // (-0.5 plus half of 1).
    const LevelData::Level tank = ParseLevel(
        Minimal + "[[box]]\nposition = [0,2,5]\nsize = [3,4,3]\nkind = \"water_tank\"\n");
    // The box is found at index 0 although Minimal's deck stands before it in the text, so an
    // index in this list does not follow the order of the file.
    EXPECT_EQ(tank.pieces.at(0).furniture, "water_tank");
    const LevelData::Level plain = ParseLevel(Minimal);
    EXPECT_EQ(plain.city.style, "downtown");
    EXPECT_EQ(plain.city.height, 40.0f);
    // A level that names no seed has one that tests false, which is how it differs from the 7
    // given above.
    EXPECT_FALSE(plain.city.seed);
}

TEST(LevelFile, RefusesAFileLargerThanALevelCouldBe) {
    // One byte over the limit, and all of it a single comment line, so the text is good TOML apart
    // from its length. The table's key of 500 KB still gets the message about line length, so the
    // size limit lies above that; this text breaks both rules, and the size has to be reported
    // first.
    const std::string huge(LevelFile::MaxFileBytes + 1, '#');
    const LevelFile::Result result = LevelFile::Parse(huge, "huge.toml");
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.problems.at(0).ToString(),
                HasSubstr("huge.toml:1:1: the file is too large"));
}

// Every level a save record counts has its file, and each is of the kind its story tells:
// a level missing here is a tile on the level page that sends the player back to the menu.
TEST(LevelLibrary, ShipsEveryLevelOfTheRecordAndTheFreeRide) {
    using Mission = LevelData::Mission;
    // What is expected of one shipped level. The rows below stand in level order, so a row's place
    // in the table is its number less one.
    struct Shipped {
        Mission mission;
        bool laps;
        std::size_t opponents;
    };
    const std::vector<Shipped> table{
        {Mission::Race, false, 0},    {Mission::Timed, false, 0}, {Mission::Race, true, 0},
        {Mission::Race, false, 0},    {Mission::Timed, false, 0}, {Mission::Race, false, 0},
        {Mission::Survival, true, 0}, {Mission::Timed, false, 0}, {Mission::Race, true, 3},
        {Mission::Race, false, 0},    {Mission::Timed, false, 0}, {Mission::Race, true, 2},
        {Mission::Survival, true, 2}, {Mission::Timed, false, 0}, {Mission::Race, true, 3},
    };
    // Guards the indexing in the loop: a level added to or taken from the count needs its row here
    // first, or the test stops before reading past the table.
    ASSERT_EQ(table.size(), static_cast<std::size_t>(DefaultGameData::TotalLevels));
    const LevelLibrary library = LevelLibrary::Load(ShippedLevels());
    // Prints each problem as a failure of its own, so a refused file shows its reason and not just
    // a null level further down.
    for (const auto& problem : library.problems()) {
        ADD_FAILURE() << problem.ToString();
    }
    for (int number = 1; number <= DefaultGameData::TotalLevels; ++number) {
        SCOPED_TRACE(number);
        const LevelData::Level* level = library.Numbered(number);
        // Ends the test at the first missing level, since the checks after it go through the
        // pointer. SCOPED_TRACE adds the level number to a failure in this round of the loop.
        ASSERT_NE(level, nullptr);
        // Levels count from 1 and the table from 0: level 9 reads row 8, the lap race with three
        // opponents.
        const Shipped& row = table[static_cast<std::size_t>(number - 1)];
        EXPECT_EQ(level->mission, row.mission);
        EXPECT_EQ(level->laps.has_value(), row.laps);
        EXPECT_EQ(level->opponents.size(), row.opponents);
        EXPECT_FALSE(level->name.empty());
        EXPECT_FALSE(level->story.empty());
        // A lap race has no checkpoint to aim at: its first route is the line to ride.
        if (row.laps) {
            EXPECT_FALSE(level->routes.empty());
        }
    }
    // Asking for a number past the last gives null and no error, which callers have to test for.
    EXPECT_EQ(library.Numbered(DefaultGameData::TotalLevels + 1), nullptr);
    ASSERT_NE(library.FreeRide(), nullptr);
    EXPECT_TRUE(LevelLibrary::Check(ShippedLevels()).empty());
}

// A level nobody rides costs nothing: with a level at the limits beside them, level 1's race
// scene has the same objects (20,000 opponents in an unridden level made level 1 fifty
// times slower).
TEST_F(RaceTest, ALevelNobodyRidesIsNotBuiltIntoTheScene) {
    StartStore();
    // Shared, so that the scene and this test hold the same library: changing what the pointer
    // leads to changes what the next load of the scene sees.
    auto library = std::make_shared<LevelLibrary>(LevelLibrary::Load(ShippedLevels()));
    OpenRace(library, 1);
    // The count to match, taken with just the shipped levels in the library.
    const std::size_t alone = world->objects().size();
    std::string heavy = "level = 16\n[start]\nposition = [0, 0, 0]\n[finish]\nposition = [0, 1, "
                        "20]\n[[route]]\nid = \"a\"\npoints = [[0,0,0], [9,0,9]]\n";
    // Lays 900 decks in a grid of 30 by 30. A step of 31 in x and 41 in z leaves a gap of 1
    // between decks of 30 by 40, so none lies inside another and the stacking rule is kept: i = 31
    // lands at x = 31, z = 51. The first deck, centred on (0, -0.5, 10), carries the start at the
    // origin and the finish at z = 20.
    for (int i = 0; i < 900; ++i) {
        heavy += "[[deck]]\nposition = [" + std::to_string(i % 30 * 31) + ", -0.5, " +
                 std::to_string(10 + i / 30 * 41) + "]\nsize = [30, 1, 40]\n";
    }
    // Eight is the most a level may have; the table above shows nine being refused. The level has
    // to pass the parser, or nothing heavy would be in the library and the test would prove
    // nothing.
    heavy += Repeat("[[opponent]]\nroute = \"a\"\nposition = [0,0,0]\n", 8);
    *library = LevelLibrary::Load(ShippedLevels());
    // Number 16 is the first one free after the 15 shipped levels, so the heavy level does not
    // clash with any of them.
    library->Add(ParseLevel(heavy));
    // Loads the scene again without choosing a level, so level 1 is ridden as before and the heavy
    // level is the one difference between the two counts.
    world->scenes().load(RaceSceneBuilder::SceneName);
    Frames(2);
    EXPECT_EQ(world->objects().size(), alone);
}

// Every level file that fuzzing found crashing the game (tests/race/levels/found) is now
// refused with a reason, or built and ridden for three seconds with the gas held.
TEST_F(RaceTest, EveryLevelFileFuzzingFoundIsRefusedOrRidden) {
    StartStore();
    const fs::path found = fs::path(RB_SOURCE_DIR) / "tests/race/levels/found";
    // Counted so that an empty folder fails at the end; the loop would otherwise pass without
    // having tried anything.
    int files = 0;
    auto library = std::make_shared<LevelLibrary>(); // the scene's, refilled for each file
    for (const auto& entry : fs::directory_iterator(found)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        LevelFile::Result result = LevelFile::Read(entry.path().string());
        // Being refused is a good outcome as long as a reason comes with it. There is then no
        // level to take from the result, so the rest of the round is skipped.
        if (!result.ok()) {
            EXPECT_FALSE(result.problems.empty());
            continue;
        }
        // Both values are read before the level is moved into the library below; afterwards the
        // result holds a moved-from level.
        const bool free = result.level->free_ride;
        // A free ride is opened by its game mode and has no number of its own to pass, so 1 merely
        // fills the argument.
        const int number = free ? 1 : result.level->number;
        *library = LevelLibrary();
        library->Add(std::move(*result.level));
        OpenRace(library, number,
                 free ? MConstants::GAME_MODES::FREE : MConstants::GAME_MODES::LEVEL);
        // 180 frames at 60 a second make the three seconds of riding.
        Frames(180);
    }
    EXPECT_GT(files, 0);
}

// Gives a test its own level folder under the fixture's root. The folder comes into being with the
// first Write, so a test has to write before it loads.
class LevelFolder : public RaceTest {
protected:
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories(root / "levels");
        // The stream is a temporary, closed and flushed at the end of the statement, so a load on
        // the next line reads the whole text. Writing a name twice replaces the first text.
        std::ofstream(root / "levels" / name) << text;
    }
    std::string Folder() const { return (root / "levels").string(); }
};

// Three files give one level and one problem: the text file is passed over silently, while the
// level without a finish is dropped and reported. Loading does not give up at the bad file.
TEST_F(LevelFolder, ARefusedLevelIsLeftOutAndTheOthersStay) {
    Write("level_01.toml", Minimal);
    Write("level_02.toml", "level = 2\n[start]\nposition = [0,0,0]\n");
    Write("notes.txt", "not a level");
    const LevelLibrary library = LevelLibrary::Load(Folder());
    EXPECT_NE(library.Numbered(1), nullptr);
    EXPECT_EQ(library.Numbered(2), nullptr);
    ASSERT_EQ(library.problems().size(), 1u);
    EXPECT_THAT(library.problems()[0].ToString(), HasSubstr("level_02.toml:1:1: missing [finish]"));

    // The check stops at that file and says the same.
    const auto problems = LevelLibrary::Check(Folder());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), library.problems()[0].ToString());
}

// The texts are identical, so the number is the one thing that clashes. The blame falls on b.toml,
// which means the files are taken in order of name and the first keeps the number.
TEST_F(LevelFolder, TwoFilesOfOneLevelNumberAreAProblem) {
    Write("a.toml", Minimal);
    Write("b.toml", Minimal);
    const auto problems = LevelLibrary::Check(Folder());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0].ToString(), HasSubstr("b.toml:1:1: a second level 1; the first is"));
    // A folder that does not exist comes back as a problem in the list, not as an exception. The
    // message field is compared here, without the place that ToString puts in front.
    EXPECT_THAT(LevelLibrary::Check((root / "nowhere").string()).at(0).message,
                HasSubstr("cannot read the level folder"));
}

TEST_F(LevelFolder, ARefusedLevelSendsThePlayerBackToTheMenu) {
    // Good TOML with a valid number but neither start nor finish, so the file is refused and the
    // library handed to the race has no level 1.
    Write("level_01.toml", "level = 1\n");
    OpenRace(std::make_shared<LevelLibrary>(LevelLibrary::Load(Folder())), 1);
    // The return to the menu shows after frames have run, so the log and the active scene are
    // checked after them.
    Frames(2);
    EXPECT_THAT(log, ::testing::Contains(HasSubstr("level 1 is not available")));
    EXPECT_EQ(world->scenes().active_name(), "UIScene");
}

} // namespace
} // namespace race_test
