// The headless autopilot through the executable: menus, rides and results of the shipped
// levels on a fresh data folder, its recording replayed, and its exit codes; a race lost
// on a tape of taps, through to its results.
#include "engine/platform/InputTape.h"
#include "tests/runtime/GameBinary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game_binary::Outcome;
using game_binary::run;

// A race's result line: "level 2: won in 16.10 s, 3 stars, +983 gold, +603 cash, +260 xp".
struct Result {
    int level = 0;
    bool won = false;
    double seconds = 0.0;
    int stars = 0;
    int gold = 0, cash = 0, xp = 0;
};

std::vector<Result> Results(const std::string& output) {
    static const std::regex line(
        R"(level (\d+): (won in|lost after) ([0-9.]+) s, (\d) stars?, \+(\d+) gold, \+(\d+) cash, \+(\d+) xp)");
    std::vector<Result> results;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        results.push_back({std::stoi(m[1]), m[2] == "won in", std::stod(m[3]), std::stoi(m[4]),
                           std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7])});
    }
    return results;
}

// The lines that tell the races: checkpoints, laps, results and the totals.
std::string RaceLines(const std::string& output) {
    std::istringstream in(output);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("level ", 0) == 0 || line.rfind("won ", 0) == 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

// A number of the save record as the save tool prints it.
int Member(const std::string& json, const std::string& name) {
    const std::regex member("\"" + name + "\": (-?\\d+)");
    std::smatch m;
    return std::regex_search(json, m, member) ? std::stoi(m[1]) : -1;
}

// The first three levels' best stars on the save record, as the save tool prints them.
std::vector<int> StarsOnRecord(const std::string& json) {
    static const std::regex stars(R"("StarsList": \{[^\[]*\[\s*(\d),\s*(\d),\s*(\d))");
    std::smatch m;
    if (!std::regex_search(json, m, stars)) {
        return {};
    }
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
}

// A player who taps through the menus into `level`, confirms its mission and then never
// touches the pedals, for `idle_seconds` more: a second between taps, two for the race
// scene to load and its mission panel to grow in.
std::string IdleRiderTape(int level, double idle_seconds) {
    eng::InputTape tape;
    const float frame = 1.0f / 60.0f;
    auto wait = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            tape.frames.push_back({frame, {}, {}});
        }
    };
    auto tap = [&](const std::string& widget) {
        eng::InputTape::Report press;
        press.kind = eng::InputTape::Kind::Press;
        press.widget = widget;
        eng::InputTape::Report lift;
        lift.kind = eng::InputTape::Kind::Release;
        tape.frames.push_back({frame, {press, lift}, {}});
        wait(1.0);
    };
    wait(1.0);
    tap("Canvas/Pages/MainMenu/Play");
    tap("Canvas/Pages/ModeSelection/LevelMode");
    tap("Canvas/Pages/EnvironmentSelection/Levels/Level_" + std::to_string(level));
    tap("Canvas/Pages/VehicleMenu/Garage/Side/Play");
    wait(2.0);
    tap("RaceCanvas/MissionInfo/Start");
    wait(idle_seconds);
    return tape.format();
}

// A rider already in `level`'s race (started with --level) who confirms the mission and
// never pedals, for `idle_seconds`.
std::string IdleInTheRaceTape(double idle_seconds) {
    eng::InputTape tape;
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) {
        tape.frames.push_back({frame, {}, {}});
    }
    eng::InputTape::Report press;
    press.kind = eng::InputTape::Kind::Press;
    press.widget = "RaceCanvas/MissionInfo/Start";
    eng::InputTape::Report lift;
    lift.kind = eng::InputTape::Kind::Release;
    tape.frames.push_back({frame, {press, lift}, {}});
    for (int i = 0; i < static_cast<int>(idle_seconds * 60.0); ++i) {
        tape.frames.push_back({frame, {}, {}});
    }
    return tape.format();
}

class AutopilotRun : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::path(RB_BINARY_DIR) / "autopilot-run-test" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string data(const char* sub = "data") const {
        return " --data-dir " + (dir / sub).string();
    }
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // Only what the game prints on standard output: the log goes to standard error.
    static Outcome Headless(const std::string& args) {
        return run("--headless --autopilot " + args, "", " 2>/dev/null");
    }
};

TEST_F(AutopilotRun, WinsLevelsOneToThreeAndTheSaveHoldsTheRewards) {
    const Outcome o = Headless("--levels 3" + data());
    ASSERT_EQ(o.code, 0) << o.output;
    const std::vector<Result> results = Results(o.output);
    ASSERT_EQ(results.size(), 3u) << o.output;
    int gold = 0, cash = 0, xp = 0;
    for (int i = 0; i < 3; ++i) {
        const Result& r = results[static_cast<std::size_t>(i)];
        SCOPED_TRACE(r.level);
        EXPECT_EQ(r.level, i + 1);
        EXPECT_TRUE(r.won);
        EXPECT_GE(r.stars, 1);
        EXPECT_TRUE(r.gold >= 800 && r.gold <= 999) << r.gold;
        EXPECT_TRUE(r.cash >= 500 && r.cash <= 999) << r.cash;
        EXPECT_TRUE(r.xp >= 200 && r.xp <= 299) << r.xp;
        gold += r.gold;
        cash += r.cash;
        xp += r.xp;
    }
    // Each checkpoint of levels 1 and 2 and each lap of level 3 has its line.
    const std::string lines = RaceLines(o.output);
    EXPECT_NE(lines.find("level 1: checkpoint 3 at"), std::string::npos) << lines;
    EXPECT_NE(lines.find("level 2: checkpoint 3 at"), std::string::npos) << lines;
    EXPECT_NE(lines.find("level 3: lap 3 at"), std::string::npos) << lines;
    const std::string last = o.output.substr(o.output.rfind('\n', o.output.size() - 2) + 1);
    EXPECT_EQ(last.rfind("won 3 of 3 races in ", 0), 0u) << last;

    // The save: a fresh record (500 gold, 1000 cash) plus what the three results paid,
    // levels 2 to 4 opened one after another, and a star rating for each level won.
    const Outcome save = run("save dump " + (dir / "data" / "GameState.Gd").string());
    ASSERT_EQ(save.code, 0) << save.output;
    EXPECT_EQ(Member(save.output, "PlayerGold"), 500 + gold);
    EXPECT_EQ(Member(save.output, "PlayerCash"), 1000 + cash);
    EXPECT_EQ(Member(save.output, "xpoints"), xp);
    EXPECT_EQ(Member(save.output, "LastUnlockedLevel"), 4);
    EXPECT_EQ(Member(save.output, "currentSelectLevel"), 4);
    static const std::regex stars(R"("StarsList": \{[^\[]*\[\s*(\d),\s*(\d),\s*(\d),\s*0)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(save.output, m, stars)) << save.output;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::stoi(m[static_cast<std::size_t>(i) + 1]),
                  results[static_cast<std::size_t>(i)].stars);
    }
}

// A recorded autopilot run played back (without the autopilot) rides to the same lines;
// the same seed and inputs again give the same result.
TEST_F(AutopilotRun, RecordingReplaysToTheSameResult) {
    const std::string tape = (dir / "level1.tape").string();
    const Outcome recorded = Headless("--seed 7 --record " + tape + data("recorded"));
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    ASSERT_EQ(Results(recorded.output).size(), 1u) << recorded.output;
    const Outcome replayed =
        run("--headless --replay " + tape + data("replayed"), "", " 2>/dev/null");
    EXPECT_EQ(replayed.code, 0) << replayed.output;
    EXPECT_EQ(RaceLines(replayed.output), RaceLines(recorded.output));
    const Outcome again = Headless("--seed 7" + data("again"));
    EXPECT_EQ(RaceLines(again.output), RaceLines(recorded.output));
}

// --level N is level N chosen on the level page: a locked level is refused, and the race
// is recorded on the level ridden, which the level page then shows as chosen (level 3's
// stars stay 0 though the page pointed at level 3 before).
TEST_F(AutopilotRun, LevelFlagStartsTheLevelAsIfChosen) {
    const Outcome locked = run("--headless --level 2 --frames 10" + data("fresh"));
    EXPECT_EQ(locked.code, 1) << locked.output;
    EXPECT_NE(locked.output.find("level 2 is locked: win the levels before it first"),
              std::string::npos)
        << locked.output;

    ASSERT_EQ(Headless("--levels 2" + data()).code, 0); // opens level 3 and points at it
    const std::string save_file = (dir / "data" / "GameState.Gd").string();
    ASSERT_EQ(Member(run("save dump " + save_file).output, "currentSelectLevel"), 3);
    const std::string tape = (dir / "idle.tape").string();
    std::ofstream(tape) << IdleInTheRaceTape(70.0);
    const Outcome lost = run("--headless --level 2 --replay " + tape + data(), "", " 2>/dev/null");
    EXPECT_EQ(lost.code, 3) << lost.output;
    const std::vector<Result> results = Results(lost.output);
    ASSERT_EQ(results.size(), 1u) << lost.output;
    EXPECT_EQ(results[0].level, 2);
    EXPECT_FALSE(results[0].won);
    const Outcome after = run("save dump " + save_file);
    EXPECT_EQ(Member(after.output, "currentSelectLevel"), 2);
    const std::vector<int> stars = StarsOnRecord(after.output);
    ASSERT_EQ(stars.size(), 3u) << after.output;
    EXPECT_GE(stars[1], 1);
    EXPECT_EQ(stars[2], 0) << "the race was recorded on level 3";
}

// The tape says what it was recorded against and what came of it, so a replay that cannot
// give the recorded run says so, with status 1 and where it parted, instead of ending 0
// with no result: a tape cut short, another --level, other level files or another game,
// a run that ends differently (a result edited or a key taken out of the tape).
TEST_F(AutopilotRun, ATapeThatCannotGiveItsRunIsRefusedSayingWhere) {
    const std::string tape = (dir / "level1.tape").string();
    ASSERT_EQ(Headless("--seed 7 --record " + tape + data("recorded")).code, 0);
    std::ifstream in(tape);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const auto result = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("result level 1: won in", 0) == 0;
    });
    ASSERT_NE(result, lines.end()) << "the tape keeps the run's result line";
    const auto first_w = std::find(lines.begin(), lines.end(), "key+ W");
    ASSERT_NE(first_w, lines.end());
    using Edit = std::function<void(std::vector<std::string>&)>;
    auto replace = [](const std::string& head, const std::string& with) -> Edit {
        return [head, with](std::vector<std::string>& t) {
            for (std::string& l : t) {
                l = l.rfind(head, 0) == 0 ? with : l;
            }
        };
    };
    struct Case {
        const char* what;
        Edit edit;
        std::string flags;
        const char* said;
    };
    const std::size_t result_at = static_cast<std::size_t>(result - lines.begin());
    const std::size_t w_at = static_cast<std::size_t>(first_w - lines.begin());
    const Case cases[] = {
        {"cut in half", [](auto& t) { t.resize(t.size() / 2); }, "", "it was cut short"},
        {"another --level", [](auto&) {}, " --level 2",
         "the tape starts at the menu, this run at level 2"},
        {"other level files", replace("files ", "files 0000000000000000"), "",
         "recorded against other level files or bicycle tuning"},
        {"another game", replace("game ", "game 0.0.1"), "", "recorded by version 0.0.1"},
        {"a result edited",
         [result_at](auto& t) { t[result_at] = "result level 1: won in 1.00 s"; }, "",
         "the tape says \"level 1: won in 1.00 s\", the replay \"level 1: won in"},
        {"the pedal never pressed",
         [w_at](auto& t) { t.erase(t.begin() + static_cast<std::ptrdiff_t>(w_at)); }, "",
         "the replay parted from the tape at frame"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> edited = lines;
        c.edit(edited);
        const std::string file = (dir / ("edited" + std::to_string(n) + ".tape")).string();
        std::ofstream out(file);
        for (const std::string& l : edited) {
            out << l << "\n";
        }
        out.close();
        const std::string folder = "replay" + std::to_string(n++);
        const Outcome o =
            run("--headless --replay " + file + c.flags + data(folder.c_str()), "timeout 120");
        EXPECT_EQ(o.code, 1) << o.output;
        EXPECT_NE(o.output.find(c.said), std::string::npos) << o.output;
    }
}

TEST_F(AutopilotRun, ExitCodesOfARunThatCannotFinish) {
    // Stopped before the results: counted as a race not won.
    const Outcome cut = Headless("--frames 300" + data());
    EXPECT_EQ(cut.code, 3) << cut.output;
    EXPECT_NE(cut.output.find("did not reach the results"), std::string::npos) << cut.output;
    // A level a fresh save has not opened cannot be chosen on the level page.
    const Outcome locked = run("--headless --autopilot --level 3" + data("locked"));
    EXPECT_EQ(locked.code, 1) << locked.output;
    EXPECT_NE(locked.output.find("level 3 is locked"), std::string::npos) << locked.output;
}

// Level 2 gives 60 s to reach the far roof; a rider who never pedals runs out of them.
// The program attaches no video provider, so no revive is offered and the loss goes
// straight to its results: a revive prompt would hold the race almost still, the tape
// never declines one, and the result line would not come.
TEST_F(AutopilotRun, ATimedMissionRunOutIsLostThroughToTheResults) {
    const Outcome opened = Headless("--level 1" + data()); // level 1 won opens level 2
    ASSERT_EQ(opened.code, 0) << opened.output;
    const std::string save_file = (dir / "data" / "GameState.Gd").string();
    const Outcome before = run("save dump " + save_file);
    ASSERT_EQ(Member(before.output, "LastUnlockedLevel"), 2) << before.output;

    const std::string tape = (dir / "idle.tape").string();
    std::ofstream(tape) << IdleRiderTape(2, 70.0);
    const Outcome lost = run("--headless --replay " + tape + data(), "", " 2>/dev/null");
    EXPECT_EQ(lost.code, 3) << lost.output;
    const std::vector<Result> results = Results(lost.output);
    ASSERT_EQ(results.size(), 1u) << lost.output;
    const Result& r = results[0];
    EXPECT_EQ(r.level, 2);
    EXPECT_FALSE(r.won);
    EXPECT_GE(r.seconds, 60.0); // the whole allowance ran out
    EXPECT_EQ(r.stars, 0);
    // A lost level pays no gold; every race pays cash and experience.
    EXPECT_EQ(r.gold, 0);
    EXPECT_TRUE(r.cash >= 500 && r.cash <= 999) << r.cash;
    EXPECT_TRUE(r.xp >= 200 && r.xp <= 299) << r.xp;
    EXPECT_EQ(RaceLines(lost.output).find("checkpoint"), std::string::npos) << lost.output;
    EXPECT_NE(lost.output.find("won 0 of 1 race in "), std::string::npos) << lost.output;

    // Level 3 stays shut and the level page still points at level 2. A lost race records no
    // star; level 1's stay as they were.
    const Outcome after = run("save dump " + save_file);
    ASSERT_EQ(after.code, 0) << after.output;
    EXPECT_EQ(Member(after.output, "LastUnlockedLevel"), 2);
    EXPECT_EQ(Member(after.output, "currentSelectLevel"), 2);
    EXPECT_EQ(Member(after.output, "PlayerGold"), Member(before.output, "PlayerGold"));
    EXPECT_EQ(Member(after.output, "PlayerCash"), Member(before.output, "PlayerCash") + r.cash);
    EXPECT_EQ(Member(after.output, "xpoints"), Member(before.output, "xpoints") + r.xp);
    const std::vector<int> stars_before = StarsOnRecord(before.output);
    ASSERT_EQ(stars_before.size(), 3u) << before.output;
    EXPECT_EQ(StarsOnRecord(after.output), (std::vector<int>{stars_before[0], r.stars, 0}));
}

} // namespace
