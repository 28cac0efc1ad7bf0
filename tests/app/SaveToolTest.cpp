/*
 * Runs the save and promo commands inside the test process and checks their exit status, standard
 * output and standard error. Captured() turns a list of arguments into argc and argv and collects
 * what is printed; RunTool() gives it a parser with just the save commands, while RunCommandLine()
 * gives it the program's full entry point. Input files are encoded with the game's own codecs or
 * written as raw bytes into a folder made for each test. JSON is expected on standard output and
 * reasons or notes on standard error, so the two are compared separately.
 */
#include "app/SaveTool.h"
#include "app/CommandLine.h"

#include "engine/app/AtomicFile.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PromoDataCodec.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The two outputs are kept apart so that a test can show a failure printed no JSON, or that a note
// did not end up inside it.
struct ToolRun {
    int exit_code;
    std::string out;
    std::string err;
};

// Hands `run` the arguments after the program's name as main() gets them, and keeps what
// it prints.
ToolRun Captured(std::vector<std::string> args, const std::function<int(int, char**)>& run) {
    // The program's name goes in first because a parser given argc and argv skips the first entry.
    // It has to happen before the pointers are taken, since inserting can move the strings.
    args.insert(args.begin(), "rooftop-bmx");
    // These pointers lead into the strings of args, which is this function's own copy and
    // therefore lives until run() has returned.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = run(static_cast<int>(argv.size()), argv.data());
    return {status, ::testing::internal::GetCapturedStdout(),
            ::testing::internal::GetCapturedStderr()};
}

// Runs the executable's command line in-process, as main() would.
ToolRun RunTool(std::vector<std::string> args) {
    return Captured(std::move(args), [](int argc, char** argv) {
        CLI::App app{"Rooftop BMX"};
        app.require_subcommand(0, 1);
        // The commands get this by reference and set it while parse() runs, so it is read only
        // afterwards. It stays 0 if no command changes it.
        int exit_code = 0;
        add_save_commands(app, exit_code);
        app.parse(argc, argv);
        return exit_code;
    });
}

class SaveToolTest : public ::testing::Test {
protected:
    SaveToolTest() {
        // Process id and test name together give each test its own folder, even when tests run
        // side by side in several processes.
        folder = fs::temp_directory_path() /
                 ("rb-savetool-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~SaveToolTest() override { fs::remove_all(folder); }

    // Returns the path as text, ready to be used as a command argument. A second call with the
    // same name replaces the file.
    std::string Write(const char* name, const Bytes& bytes) {
        const fs::path path = folder / name;
        EXPECT_TRUE(eng::write_file_atomically(path, bytes).ok);
        return path.string();
    }

    fs::path folder;
};

// A list that grew past its first capacity and lost entries (counter above the count), an
// absent list, an empty one, and floats JSON has no plain number for.
TEST_F(SaveToolTest, SaveDumpPrintsMembersInFileOrder) {
    PlayerDataSerializeable record;
    record.PlayerGold = std::numeric_limits<std::int32_t>::min();
    // The numbers after the items are the stored capacity and version, 8 and 9 here, and they must
    // come out unchanged though the list has just two cars. The floats cover NaN, both infinities,
    // negative zero, the smallest positive value (printed as 1e-45) and the largest finite one.
    record.CarsList = RecordList<PlayerCar>::FromStored(
        {PlayerCar{1, 2, 3, 4, std::numeric_limits<float>::quiet_NaN(), -0.0f,
                   std::bit_cast<float>(0x00000001u), 0.1f, true, false},
         PlayerCar{2, 0, 0, 0, std::numeric_limits<float>::infinity(),
                   -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(), 1.0f,
                   false, true}},
        8, 9);
    record.StarsList = RecordList<std::int32_t>::FromStored({3, 0, 1}, 4, 7);
    // A list that is present but has no items prints as an object with capacity 0, version 0 and
    // empty brackets, not as null.
    record.envioronmentList.emplace();
    record.BestTime = 500000.0f;

    const ToolRun run =
        RunTool({"save", "dump", Write("record.Gd", PlayerDataCodec::Encode(record))});

    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The whole text is compared, so member order, indentation and number format are all fixed by
    // it. Members not set above show the record's defaults, such as 100000 for PlayerCash. Floats
    // print in short form: 0.1f as 0.1 and 500000 as 5e+05.
    EXPECT_EQ(run.out, R"({
  "PlayerGold": -2147483648,
  "PlayerCash": 100000,
  "Rank": 1,
  "xpoints": 0,
  "CarsList": {
    "capacity": 8,
    "version": 9,
    "items": [
      {
        "ID": 1,
        "UnlockPrice": 2,
        "UpgradePrice": 3,
        "UpgradeLevel": 4,
        "Speed": "NaN",
        "Acceleration": -0,
        "Control": 1e-45,
        "N2O": 0.1,
        "isLocked": true,
        "isFullyUpgraded": false
      },
      {
        "ID": 2,
        "UnlockPrice": 0,
        "UpgradePrice": 0,
        "UpgradeLevel": 0,
        "Speed": "Infinity",
        "Acceleration": "-Infinity",
        "Control": 3.4028235e+38,
        "N2O": 1,
        "isLocked": false,
        "isFullyUpgraded": true
      }
    ]
  },
  "StarsList": {
    "capacity": 4,
    "version": 7,
    "items": [3, 0, 1]
  },
  "envioronmentList": {
    "capacity": 0,
    "version": 0,
    "items": []
  },
  "CurrentSelectedVehicle": 1,
  "CurrentMode": 1,
  "CurrentEnvironment": 1,
  "SelectedControl": 0,
  "isSoundOn": true,
  "isPromoClicked": false,
  "currentSelectLevel": 1,
  "isRateUSDone": false,
  "isNotFirstTime": false,
  "LastUnlockedLevel": 1,
  "BestTime": 5e+05
}
)");
}

TEST_F(SaveToolTest, PromoDumpEscapesTextsAndShowsAnAbsentLinkAsNull) {
    PromoDataSrialized list;
    // The list starts empty and two Add() calls follow, which is where the expected version 2 and
    // capacity 4 come from.
    list.PromoListList.emplace();
    list.PromoListList->Add({1, std::nullopt, true});
    // Quote, backslash, newline and the control character 1 must come out escaped, while the two
    // bytes of the UTF-8 letter at the end pass through as they are.
    list.PromoListList->Add({2, "a\"b\\c\n\x01\xc3\xa9", false});

    const ToolRun run = RunTool({"promo", "dump", Write("promo.Gd", PromoDataCodec::Encode(list))});

    EXPECT_EQ(run.exit_code, 0) << run.err;
    // A raw string takes a backslash literally, so the letter's two bytes can't be written as
    // escapes inside it. The expected text is therefore split around an ordinary literal that
    // holds them.
    EXPECT_EQ(run.out, R"({
  "PromoListList": {
    "capacity": 4,
    "version": 2,
    "items": [
      {
        "Id": 1,
        "gameLink": null,
        "isPromoClicked": true
      },
      {
        "Id": 2,
        "gameLink": "a\"b\\c\n\u0001)"
                       "\xc3\xa9"
                       R"(",
        "isPromoClicked": false
      }
    ]
  }
}
)");
}

// "new" writes what the stores would build on a first start; "dump" reads it back.
TEST_F(SaveToolTest, NewFilesAreTheDefaultsAndDumpCleanly) {
    const std::string save = (folder / "GameState.Gd").string();
    const std::string promo = (folder / "Promodata.Gd").string();
    EXPECT_EQ(RunTool({"save", "new", save}).exit_code, 0);
    EXPECT_EQ(RunTool({"promo", "new", promo}).exit_code, 0);

    // The files are decoded here directly, so the counts of 15 stars, 5 cars and 3 environments
    // don't depend on the dump being right.
    const PlayerDataSerializeable record =
        PlayerDataCodec::Decode(eng::read_whole_file(save).bytes);
    EXPECT_EQ(record.StarsList->Count(), 15u);
    EXPECT_EQ(record.CarsList->Count(), 5u);
    EXPECT_EQ(record.envioronmentList->Count(), 3u);
    EXPECT_EQ(PromoDataCodec::Decode(eng::read_whole_file(promo).bytes).PromoListList->Count(), 3u);

    const ToolRun dump = RunTool({"save", "dump", save});
    EXPECT_EQ(dump.exit_code, 0);
    // Fifteen added entries give version 15, and capacity 16 fits a list that starts at 4 and
    // doubles: 4, 8, 16.
    EXPECT_NE(dump.out.find("\"StarsList\": {\n    \"capacity\": 16,\n    \"version\": 15,\n"
                            "    \"items\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"),
              std::string::npos)
        << dump.out;
}

// Every failure is status 1 with one line on standard error that says what went wrong.
TEST_F(SaveToolTest, FailuresExitWithStatusOneAndOneLineReason) {
    const std::string missing = (folder / "missing.Gd").string();
    const std::string garbage = Write("garbage.Gd", Bytes{0, 1, 0, 0, 0, 0xff});
    // This one is a well-formed promo file handed to the save command, so it fails because it
    // holds the wrong record and not because its bytes are damaged.
    const std::string promo_as_save =
        Write("promo.Gd", PromoDataCodec::Encode(PromoDataSrialized{}));
    // The parent of this path is a plain file, so no folder can be made there and "new" has to
    // fail, even for root.
    const std::string below_a_file = Write("a-file", Bytes{1}) + "/GameState.Gd";
    const std::string a_folder = (folder / "folder.Gd").string();
    fs::create_directories(a_folder);

    struct Case {
        std::vector<std::string> args;
        const char* reason; // part of the message
    };
    const Case cases[] = {
        {{"save", "dump", missing}, "No such file"},
        {{"promo", "dump", missing}, "No such file"},
        {{"save", "dump", a_folder}, "it is a folder"},
        {{"promo", "dump", a_folder}, "it is a folder"},
        {{"save", "dump", garbage}, "offset"},
        {{"save", "dump", promo_as_save}, "offset"},
        {{"promo", "dump", garbage}, "offset"},
        {{"save", "new", below_a_file}, "cannot create"},
        {{"promo", "new", below_a_file}, "cannot create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // The first newline must be the last character, which means exactly one line. On empty
        // text both sides would wrap to the same huge value, so it is the reason check just above
        // that rules out a silent failure.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// Root may open any file, so the tool is run as a user without read permission.
TEST_F(SaveToolTest, FileWithoutReadPermissionSaysPermissionDenied) {
    const std::string file =
        Write("GameState.Gd", PlayerDataCodec::Encode(PlayerDataSerializeable{}));
    fs::permissions(file, fs::perms::none);
    // The result comes back as one piece of text, so the exit status and the error line are joined
    // with a newline and compared together below.
    const support::UnprivilegedRun run = support::RunUnprivileged([&] {
        const ToolRun tool = RunTool({"save", "dump", file});
        return std::to_string(tool.exit_code) + "\n" + tool.err;
    });
    // Where no run without root's rights is possible, the test is skipped, since root could read
    // the file and the failure would not occur.
    if (!run.ran) {
        GTEST_SKIP() << "only root is here and " << run.output;
    }
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "1\nrooftop-bmx: cannot open '" + file + "': Permission denied\n");
}

// Files that read but that the game would not use: the JSON is shown, and the status and
// one line say that the game would set the file aside.
TEST_F(SaveToolTest, RecordTheGameWouldNotUseFailsWithTheReason) {
    // The star list is left absent while the car list is present but empty. This encodes without
    // trouble, so the refusal comes from what the record lacks, not from reading it.
    PlayerDataSerializeable no_stars;
    no_stars.CarsList.emplace();
    const struct {
        const char* group;
        Bytes bytes;
        const char* reason;
    } rows[] = {
        {"save", PlayerDataCodec::Encode(no_stars), "has no star list"},
        {"promo", PromoDataCodec::Encode(PromoDataSrialized{}), "has no entries list"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.group);
        const ToolRun run = RunTool({row.group, "dump", Write("unusable.Gd", row.bytes)});
        EXPECT_EQ(run.exit_code, 1);
        // Unlike a file that can't be read, this one still has its JSON printed, with null where
        // the list is absent.
        EXPECT_NE(run.out.find("null"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(row.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST_F(SaveToolTest, BytesAfterTheStreamAreNotedAndTheDumpSucceeds) {
    PlayerDataSerializeable with_stars;
    // An empty star list is enough for the record to count as usable; without it the dump would
    // end with status 1 for that reason instead.
    with_stars.StarsList.emplace();
    Bytes bytes = PlayerDataCodec::Encode(with_stars);
    // Two extra bytes follow the encoded record, and the note must give that number. It goes to
    // standard error, so the JSON stays whole and the status stays 0.
    bytes.push_back(0);
    bytes.push_back('x');

    const ToolRun run = RunTool({"save", "dump", Write("trailing.Gd", bytes)});

    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("\"StarsList\": {"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("2 byte(s) after the end of the stream"), std::string::npos) << run.err;
}

// The whole command line, as the executable runs it.
ToolRun RunCommandLine(std::vector<std::string> args) {
    // Here the program's own entry point runs, so options outside the save commands, such as
    // --data-dir and --frames, are understood too.
    return Captured(std::move(args), run_command_line);
}

TEST_F(SaveToolTest, DataFolderThatIsAFileIsOneLineNamingIt) {
    const std::string file = Write("not-a-folder", Bytes{1});

    // One frame is asked for, so that if the folder were accepted by mistake the game would stop
    // soon and not hang the test.
    const ToolRun run = RunCommandLine({"--data-dir", file, "--frames", "1"});

    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.out.empty()) << run.out; // the game did not start
    EXPECT_EQ(run.err, "rooftop-bmx: the data folder \"" + file +
                           "\" is a file, not a folder; pass --data-dir or set "
                           "ROOFTOP_BMX_DATA_DIR to a folder\n");
}

TEST_F(SaveToolTest, BadFrameCountSaysWhatIsAllowed) {
    // Zero and -3 are below the range, "abc" and "1.5" are not whole numbers, and 2147483648 is
    // one more than the largest 32-bit signed value. The long row of nines doesn't fit in 64 bits
    // either, and must get the same message with its digits repeated as typed.
    for (const char* frames : {"0", "-3", "abc", "1.5", "2147483648",
                               "99999999999999999999999999999999999999999999999999"}) {
        SCOPED_TRACE(frames);
        const ToolRun run = RunCommandLine({"--frames", frames});
        // Any status but 0 will do here, unlike the save commands' failures, which must be exactly
        // 1.
        EXPECT_NE(run.exit_code, 0);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find("--frames: must be a whole number from 1 to 2147483647, not \"" +
                               std::string(frames) + "\""),
                  std::string::npos)
            << run.err;
    }
}

} // namespace
