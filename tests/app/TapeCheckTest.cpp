// What a tape is checked against: the fingerprint of the files, the stamp, and the lines
// of the run as a replay follows them.
#include "app/TapeCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Any change to what the rides are made of changes the fingerprint: a byte of a level,
// a file's name, a new file, the tuning.
TEST(TapeCheck, FingerprintFollowsEveryLevelFileAndTheTuning) {
    // The process id in the name keeps two test runs on one machine out of each other's files, and
    // the removal clears what an earlier process with the same id may have left.
    const fs::path dir =
        fs::temp_directory_path() / ("rb-tape-check-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    // The stream is a temporary, so the file is cut to nothing, written and closed within the one
    // statement. A print taken on the next line reads the finished text.
    const auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    write(dir / "levels" / "level01.toml", "number = 1\n");
    write(dir / "tuning.toml", "[body]\nmass = 70\n");
    const auto print = [&] {
        return GameFilesFingerprint((dir / "levels").string(), (dir / "tuning.toml").string());
    };
    const std::string first = print();
    // Sixteen characters, the same width as the files value in the stamps of the next test.
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(print(), first) << "the same files give the same print";
    // The changes run in this order on the same folder and build on each other: the rename needs
    // level01.toml, which is gone afterwards. The renamed file keeps its bytes and the new level
    // is empty, so in those two cases only the set of file names can move the print.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a byte of a level", [&] { write(dir / "levels" / "level01.toml", "number = 2\n"); }},
        {"a renamed level",
         [&] { fs::rename(dir / "levels" / "level01.toml", dir / "levels" / "level02.toml"); }},
        {"a new level", [&] { write(dir / "levels" / "level03.toml", ""); }},
        {"the tuning", [&] { write(dir / "tuning.toml", "[body]\nmass = 71\n"); }},
    };
    std::string before = first;
    for (const auto& [what, change] : changes) {
        change();
        const std::string now = print();
        EXPECT_NE(now, before) << what;
        // Each print is held against the one just before it, so every change has to show by
        // itself. Measured against the first print, a later change without effect would pass on
        // the strength of an earlier one.
        before = now;
    }
    fs::remove_all(dir);
}

TEST(TapeCheck, ATapeFitsOnlyTheGameFilesAndLevelItWasRecordedFor) {
    const TapeStamp now{"0.1.0", "00000000000000aa", 2, eng::InputTape::Screen::None};
    eng::InputTape tape;
    // The tape takes its version, files and level from the stamp itself, so unedited it must fit.
    // An empty answer means it does.
    now.WriteOn(tape);
    EXPECT_EQ(WhyTapeDoesNotFit(tape, now), "");
    struct Case {
        const char* what;
        std::function<void(eng::InputTape&)> edit;
        const char* said; // empty: fits
    };
    const Case cases[] = {
        {"another version", [](auto& t) { t.game = "0.0.9"; }, "recorded by version 0.0.9"},
        {"other files", [](auto& t) { t.files = "00000000000000bb"; }, "other level files"},
        {"another level", [](auto& t) { t.level = 3; }, "starts at level 3, this run at level 2"},
        {"the menu", [](auto& t) { t.level = 0; }, "starts at the menu, this run at level 2"},
        {"a hand-written tape says nothing",
         [](auto& t) {
             t.game.clear();
             t.files.clear();
             // The level is optional: no value means the tape makes no claim, while 0 means the
             // menu, as in the case above.
             t.level.reset();
         },
         ""},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one edit is judged alone and the stamped tape stays as it
        // was.
        eng::InputTape edited = tape;
        c.edit(edited);
        const std::string why = WhyTapeDoesNotFit(edited, now);
        // The empty case needs its own check: a search for an empty string succeeds in any text,
        // so the branch below would accept every complaint.
        if (std::string(c.said).empty()) {
            EXPECT_EQ(why, "") << c.what;
        } else {
            EXPECT_NE(why.find(c.said), std::string::npos) << c.what << ": " << why;
        }
    }
}

// The replay's lines against the tape's, frame by frame; the first difference is where
// it parted, and a replay that stops early (not by --frames) parted too.
TEST(TapeCheck, TheJudgeSaysWhereAReplayParted) {
    eng::InputTape tape;
    tape.frames.resize(3);
    // The only line sits at index 1. The messages count frames from 1, so a difference there is
    // told as frame 2.
    tape.frames[1].results = {"level 1: checkpoint 1 at 1.00 s"};
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> heard; // per frame
        int stopped_after;
        const char* said; // empty: on course
    };
    const Case cases[] = {
        {"the same lines", {{}, {"level 1: checkpoint 1 at 1.00 s"}, {}}, 3, ""},
        {"another line",
         {{}, {"level 1: checkpoint 1 at 1.50 s"}, {}},
         3,
         "at frame 2 (0.00 s): the tape says \"level 1: checkpoint 1 at 1.00 s\", the replay "
         "\"level 1: checkpoint 1 at 1.50 s\""},
        {"a line too early",
         {{"level 1: checkpoint 1 at 1.00 s"}, {}, {}},
         3,
         "at frame 1 (0.00 s): the tape has no line there"},
        {"nothing printed", {{}, {}, {}}, 3, "the replay printed nothing"},
        {"the game quit early",
         {{}, {"level 1: checkpoint 1 at 1.00 s"}},
         2,
         "the replay ended at frame 2 (the game quit), the tape goes on to frame 3"},
    };
    for (const Case& c : cases) {
        ReplayJudge judge(tape);
        // The bound is what the replay heard, not the tape's length: the last case has two frames
        // against the tape's three.
        for (std::size_t f = 0; f < c.heard.size(); ++f) {
            for (const std::string& line : c.heard[f]) {
                judge.heard(line);
            }
            // A frame is closed after its lines are handed in. The time given is 0.0 throughout,
            // which is why the expected texts say 0.00 s whatever time the line itself names.
            judge.frame_done(static_cast<int>(f), 0.0);
        }
        // The false says the run was not cut short on request, so stopping after 2 of 3 frames
        // counts as the game quitting.
        judge.stopped(c.stopped_after, false);
        if (std::string(c.said).empty()) {
            EXPECT_FALSE(judge.diverged()) << c.what << ": " << judge.divergence();
        } else {
            EXPECT_NE(judge.divergence().find(c.said), std::string::npos)
                << c.what << ": " << judge.divergence();
        }
    }
}

} // namespace
