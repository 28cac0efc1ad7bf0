// The autopilot in a race whose level the game could not load (its file missing or
// refused) says so at once, instead of riding nowhere until its frames run out.
#include "app/Autopilot.h"
#include "app/GameWorld.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/platform/InputReporter.h"
#include "game/progress/MConstants.h"
#include "game/race/LevelLibrary.h"
#include "game/race/RaceSceneBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

TEST(AutopilotRefusedLevel, SaysTheLevelCannotBePlayed) {
    const std::filesystem::path data =
        std::filesystem::path(RB_BINARY_DIR) / "autopilot-refused-level-test";
    std::filesystem::remove_all(data);
    GameOptions options;
    options.data_dir = data.string();
    options.host.noHost = true;
    eng::World world;
    add_game_services(world, options, false);
    start_progress(world);
    RaceSceneBuilder::Register(world, std::make_shared<LevelLibrary>()); // no level file took
    MConstants::CurrentLevelNumber = 4;
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    world.scenes().load(RaceSceneBuilder::SceneName);
    eng::HeadlessRunner runner(world);
    runner.run_frames(2);
    Autopilot pilot(4, 1);
    eng::InputReporter reporter(world);
    pilot.play(world, reporter);
    EXPECT_TRUE(pilot.done());
    EXPECT_EQ(pilot.problem(), Autopilot::RefusedProblem(4));
    EXPECT_NE(pilot.problem().find("level 4 cannot be played"), std::string::npos);
    std::filesystem::remove_all(data);
}

} // namespace
