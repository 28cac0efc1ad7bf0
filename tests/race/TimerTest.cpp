/*
 * Checks the race clock: how it writes a time, how many stars the time left is worth, and when
 * running out of time ends a race as lost or won. The fixture builds a small world by hand, and
 * each test sets the level's mission flags and allowance before stepping it. The outcome is read
 * from the MConstants flags, which are shared by the whole program, so they are reset before and
 * after each test.
 */
#include "tests/race/RaceFixture.h"

#include "engine/ui/Text.h"
#include "game/race/Level.h"
#include "game/race/LevelsManager.h"
#include "game/race/Timer.h"

namespace race_test {
namespace {

// The clock alone: a level manager with one level, the race screen controller and the
// clock, stepped one 0.02 s physics step per frame so race times are whole steps.
class ClockTest : public ::testing::Test {
protected:
    // The level manager is filled while its object is inactive and switched on only afterwards, so
    // it never becomes active with an empty level list. The race is marked as started last; a test
    // of the waiting clock has to clear that flag itself.
    ClockTest() {
        ResetRunState();
        eng::GameObject& levelObject = world.create("Level 1");
        levelObject.set_active(false);
        level = &levelObject.add_component<Level>();
        level->time = 100.0f;
        eng::GameObject& managerObject = world.create("LevelsManager");
        managerObject.set_active(false);
        managerObject.add_component<LevelsManager>().Levels = {level};
        managerObject.set_active(true);
        eng::GameObject& hudObject = world.create("HUD");
        hud = &hudObject.add_component<HudMenuManager>();
        results = &world.create("Results");
        results->set_active(false);
        hud->gameOverMenu = results;
        label = &world.create("Clock").add_component<eng::Text>();
        clock = &world.create("Timer").add_component<Timer>();
        clock->timerLabel = label;
        MConstants::isGameStarted = true;
    }
    ~ClockTest() override { ResetRunState(); }

    // Starts the clock, then races exactly `steps` physics steps from zero.
    void Race(int steps) {
        // The first frame gets the clock going and already counts as time, so it is wiped by the
        // reset before the counted steps begin.
        runner.run_frames(1);
        clock->resetTime();
        runner.run_frames(steps);
    }

    // Declared before the runner, which refers to it, so it is built first and destroyed last. The
    // pointers below are to things the world owns.
    eng::World world;
    eng::HeadlessRunner runner{world, 0.02f};
    Level* level = nullptr;
    HudMenuManager* hud = nullptr;
    eng::GameObject* results = nullptr;
    eng::Text* label = nullptr;
    Timer* clock = nullptr;
};

TEST(TimerFormat, ShowsMinutesAndSecondsWithoutLimitingTheMinutes) {
    struct Row {
        float seconds;
        const char* shown;
    };
    // Seconds are cut, not rounded: 59.9 stays 59 and 3599.99 does not become an hour. 6000 s is
    // 100 minutes, which takes a third digit.
    for (const Row& row : {Row{125.0f, "02 : 05"}, Row{59.9f, "00 : 59"}, Row{6000.0f, "100 : 00"},
                           Row{0.4f, "00 : 00"}, Row{0.0f, "00 : 00"}, Row{3599.99f, "59 : 59"}}) {
        EXPECT_EQ(Timer::FormatClock(row.seconds), row.shown) << row.seconds;
    }
}

TEST_F(ClockTest, StarsFollowTheShareOfTheAllowanceLeft) {
    // Allowance 100 s: 30 % left is the edge of three stars, 15 % the edge of two.
    struct Row {
        int steps; // of 0.02 s
        int stars;
    };
    runner.run_frames(1); // the clock starts
    // 3500 steps are 70 s and leave exactly 30 %, still three stars; 3505 are 70.1 s and drop to
    // two. 4250 steps leave 15 %, and 4255 fall below it. The last row is 101 s, past the
    // allowance, and keeps one star.
    for (const Row& row : {Row{3500, 3}, Row{3505, 2}, Row{4250, 2}, Row{4255, 1}, Row{5050, 1}}) {
        clock->resetTime();
        runner.run_frames(row.steps);
        EXPECT_EQ(clock->getStars(), row.stars) << row.steps * 0.02 << " s";
    }
}

TEST_F(ClockTest, FirstShowsTheAllowanceAndWaitsForTheRaceToGoLive) {
    MConstants::isGameStarted = false;
    runner.run_frames(50);
    // 100 - 0.02 = 99.98 s, cut to 99 s, which is 1 minute 39.
    EXPECT_EQ(label->text, "01 : 39"); // the allowance less the first frame
    EXPECT_LT(clock->ElapsedTime(), 0.05f);
    MConstants::isGameStarted = true;
    runner.run_frames(100);
    EXPECT_EQ(label->text, "00 : 02"); // a plain race counts up
}

TEST_F(ClockTest, TimedMissionShowsTheTimeLeftAndIsLostWhenItRunsOut) {
    level->isTimedMission = true;
    level->time = 1.0f;
    Race(30);
    EXPECT_EQ(label->text, "00 : 00"); // 0.4 s left already reads zero
    EXPECT_FALSE(MConstants::isGameOver);
    // 30 + 20 steps of 0.02 s make 1.0 s, the whole allowance.
    runner.run_frames(20);
    EXPECT_TRUE(MConstants::isGameOver);
    EXPECT_TRUE(MConstants::isTimeOver);
    EXPECT_FALSE(MConstants::isPlayerWin);
    EXPECT_TRUE(results->active_self());
    EXPECT_EQ(label->text, "00 : 00");
    const float stopped = clock->ElapsedTime();
    runner.run_frames(20);
    EXPECT_EQ(clock->ElapsedTime(), stopped); // the clock stops with the race
}

TEST_F(ClockTest, SurvivalMissionIsWonWhenTheAllowanceRunsOut) {
    level->isTimedMission = true;
    level->isSurvivalMission = true;
    level->time = 1.0f;
    // The same 1.0 s that loses a plain timed mission wins this one, and it does not count as time
    // over.
    Race(50);
    EXPECT_TRUE(MConstants::isGameOver);
    EXPECT_TRUE(MConstants::isPlayerWin);
    EXPECT_FALSE(MConstants::isTimeOver);
}

TEST_F(ClockTest, FreeModeCountsUpEvenForATimedLevel) {
    level->isTimedMission = true;
    level->time = 1.0f;
    MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
    // 2 s, twice the allowance, without ending the race.
    Race(100);
    EXPECT_FALSE(MConstants::isGameOver);
    EXPECT_EQ(label->text, "00 : 02");
}

TEST_F(ClockTest, ResetAfterAReviveGivesTheWholeAllowanceAgain) {
    level->isTimedMission = true;
    level->time = 2.0f;
    // 1.98 s of 2 s. Without the reset, the next 99 steps would reach 3.96 s and lose the race.
    Race(99);
    EXPECT_FALSE(MConstants::isGameOver);
    clock->resetTime();
    runner.run_frames(99);
    EXPECT_FALSE(MConstants::isGameOver);
    // 0.02 s left of 2 s is 1 %, far below the two-star edge.
    EXPECT_EQ(clock->getStars(), 1);
    runner.run_frames(2);
    EXPECT_TRUE(MConstants::isGameOver);
}

} // namespace
} // namespace race_test
