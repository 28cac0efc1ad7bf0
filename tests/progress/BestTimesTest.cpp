/*
 * Checks best times at three levels: the in-memory list with its text form, the controller that
 * keeps it in times.toml, and the text shown for a time. The plain tests call BestTimes directly
 * and need no world or disk. The fixture tests start a world, then add the controller with a fixed
 * date, so the file's contents are predictable. A second start in the same folder stands for the
 * next run of the game.
 */
#include "tests/progress/ProgressFixture.h"

#include "game/progress/BestTimes.h"
#include "game/progress/BestTimesController.h"

#include <fstream>

#include <sys/stat.h>

namespace {

std::string Entry(int level, const std::string& seconds, const std::string& date) {
    return "[[time]]\nlevel = " + std::to_string(level) + "\nseconds = " + seconds + "\ndate = \"" +
           date + "\"\n";
}

TEST(BestTimesTest, KeepsTheThreeFastestFastestFirstAndSaysWhenATimeIsTheNewBest) {
    BestTimes times;
    EXPECT_TRUE(times.Add(1, 20.0, "2026-01-01")) << "a first time is the best";
    EXPECT_FALSE(times.Add(1, 25.0, "2026-01-02"));
    EXPECT_FALSE(times.Add(1, 20.0, "2026-01-03")) << "a tie is not a new best";
    EXPECT_TRUE(times.Add(1, 18.5, "2026-01-04"));
    EXPECT_FALSE(times.Add(1, 30.0, "2026-01-05")) << "too slow to be kept";
    // After the fourth Add the list would be 18.5, 20.0, 20.0, 25.0, so 25.0 drops out; 30.0 then
    // never gets in.
    const std::vector<BestTimes::Entry> kept{
        {18.5, "2026-01-04"}, {20.0, "2026-01-01"}, {20.0, "2026-01-03"}};
    EXPECT_EQ(times.Of(1), kept) << "the earlier ride of a tie stays ahead";
    EXPECT_EQ(times.Best(2), std::nullopt);

    // A second level makes the round trip below cover more than one level.
    times.Add(12, 61.25, "2026-02-03");
    const BestTimes::Parsed again = BestTimes::Parse(times.Text());
    ASSERT_TRUE(again.times) << again.error;
    EXPECT_EQ(*again.times, times) << times.Text();
}

// Each bad file is refused whole with a reason that says where; none may crash or hang the
// parser, whatever its size or shape.
TEST(BestTimesTest, AFileThatIsNotTheFormatIsRefusedWithItsPlace) {
    struct Row {
        std::string text;
        std::string reason;
    };
    // The key grows to 1 + 4000 * 2 = 8001 characters on a single line, so the line length is what
    // gets it refused.
    std::string deep_key = "a";
    for (int i = 0; i < 4000; ++i) { // within the size limit
        deep_key += ".a";
    }
    deep_key += " = 1\n";
    // Reasons are matched as substrings. In the colour row, column 10 is the opening quote of the
    // value, not the start of the key.
    for (const Row& row : {
             Row{Entry(0, "20.0", "2026-01-01"), "line 1, column 1: level must be"},
             Row{Entry(1000, "20.0", "2026-01-01"), "level must be"},
             Row{Entry(1, "nan", "2026-01-01"), "seconds must be"},
             Row{Entry(1, "-3.0", "2026-01-01"), "seconds must be"},
             Row{Entry(1, "1e39", "2026-01-01"), "seconds must be"},
             Row{Entry(1, "20", "2026-13-01"), "date must be"},
             Row{Entry(1, "20", "yesterday"), "date must be"},
             Row{Entry(1, "20", "2026-01-01") + "colour = \"red\"\n", "line 5, column 10: unknown"},
             Row{"[[time]]\nlevel = 1e82\nseconds = 20.0\ndate = \"2026-01-01\"\n",
                 "level must be"},
             Row{"[[time]]\nlevel = 2.0\nseconds = 20.0\ndate = \"2026-01-01\"\n", "level must be"},
             Row{"best = 3\n", "unknown key \"best\""},
             Row{"time = 3\n", "time must be a list"},
             Row{"[[time]\n", "line 1"},
             Row{deep_key, "line 1: longer than"},
             Row{std::string(BestTimes::MaxFileBytes + 1, '#'), "larger than"},
         }) {
        const BestTimes::Parsed parsed = BestTimes::Parse(row.text);
        EXPECT_FALSE(parsed.times) << row.text.substr(0, 80);
        EXPECT_NE(parsed.error.find(row.reason), std::string::npos)
            << parsed.error << " / " << row.reason;
    }
}

class BestTimesStore : public ProgressFixture {
protected:
    BestTimesController& Wake() {
        // The hook is static, so it is set before the controller exists and stays set for later
        // ones.
        BestTimesController::today = [] { return std::string("2026-12-26"); };
        return world->create("BestTimes").add_component<BestTimesController>();
    }
    fs::path TimesFile() const { return folder / "times.toml"; }
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a controller reads it.
        std::ofstream(path) << text;
    }
    std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(BestTimesStore, AWinIsWrittenWithItsDayAndReadBackByTheNextRun) {
    StartWorld();
    BestTimesController& store = Wake();
    const auto first = store.RecordWin(3, 41.2345);
    EXPECT_TRUE(first.newBest);
    EXPECT_EQ(first.previousBest, std::nullopt);
    EXPECT_TRUE(first.saved);
    const auto slower = store.RecordWin(3, 45.0);
    EXPECT_FALSE(slower.newBest);
    // 41.2345 is already rounded to thousandths in memory, before any reload.
    EXPECT_EQ(slower.previousBest, 41.235);

    StartWorld();
    const BestTimesController& next = Wake();
    const std::vector<BestTimes::Entry> kept{{41.235, "2026-12-26"}, {45.0, "2026-12-26"}};
    EXPECT_EQ(next.Times().Of(3), kept);
}

// A file the game cannot use is never lost: the run starts without times, says so in one
// line, and the first time written moves the old file aside. A pipe at the path is not
// opened at all (opening it would wait for a writer for ever).
TEST_F(BestTimesStore, AnUnusableFileIsSaidAndKeptAsideAndAPipeIsNeverOpened) {
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe);
        // Clears what the previous round left; mkfifo fails if the path already exists.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (pipe) {
            ASSERT_EQ(::mkfifo(TimesFile().c_str(), 0600), 0);
        } else {
            Write(TimesFile(), "[[time]]\nlevel = 1\nseconds = \"fast\"\n");
        }
        StartWorld();
        // Drops lines from starting the world, so the count below covers only the controller's
        // load.
        log.clear();
        BestTimesController& store = Wake();
        EXPECT_TRUE(store.Times().Of(1).empty());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(pipe ? "it is a FIFO, not a file" : "seconds must be"),
                  std::string::npos)
            << log[0];
        EXPECT_TRUE(store.RecordWin(1, 20.0).saved);
        if (!pipe) {
            EXPECT_EQ(Read(folder / "times.toml.damaged"),
                      "[[time]]\nlevel = 1\nseconds = \"fast\"\n");
        }
        // In the pipe round this read can finish only because the save has put a regular file at
        // the path.
        EXPECT_NE(Read(TimesFile()).find("seconds = 20.000"), std::string::npos);
    }
}

TEST(BestTimesFormat, UnderAMinuteInSecondsFromAMinuteInMinutes) {
    // Hundredths are shown, and seconds after a minute are padded to two digits: 65.32 is 1 minute
    // and 5.32, giving 1:05.32.
    EXPECT_EQ(BestTimesController::Format(18.594), "18.59 s");
    EXPECT_EQ(BestTimesController::Format(65.32), "1:05.32");
    EXPECT_EQ(BestTimesController::Format(600.0), "10:00.00");
}

} // namespace
