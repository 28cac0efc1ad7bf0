/*
 * Provides the `levels` and `race` commands, which check level files, draw one as a picture, or
 * ride a race without a window. add_level_commands only registers them; the work happens in
 * callbacks during the parse, and each leaves its result in exit_code. The race callback loads a
 * library and passes it to RideRace, which builds a world, loads the save, resets the race state,
 * then loads the scene and steps it. Much of that state is program-wide, reached through static
 * members and not through the world, so it must be set before the scene is loaded.
 */
#include "app/LevelTool.h"

#include "app/OptionChecks.h"

#include "app/EventLogOption.h"
#include "app/GameData.h"
#include "app/GameWorld.h"
#include "app/LevelMap.h"
#include "engine/app/Application.h"
#include "engine/app/DataFolderLock.h"
#include "engine/app/PersistentDataPath.h"
#include "engine/app/Random.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerDataController.h"
#include "game/race/HudMenuManager.h"
#include "game/race/LevelLibrary.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceSceneBuilder.h"
#include "game/race/ReadyToGO.h"
#include "game/race/Timer.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/bicycle/BicycleTuning.h"
#include "packages/carcontrol/PressSource.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>

namespace {

// Problems go to standard error and the good verdict to standard output; a single problem makes
// the result 1.
int CheckLevels(const std::string& folder) {
    const std::vector<LevelFile::Problem> problems = LevelLibrary::Check(folder);
    for (const LevelFile::Problem& problem : problems) {
        std::cerr << problem.ToString() << "\n";
    }
    if (!problems.empty()) {
        return 1;
    }
    std::cout << folder << ": every level file is good\n";
    return 0;
}

// The ridden bicycle's position, or "nowhere" before the spawn.
std::string Where() {
    // Either the spawner or its bicycle may be missing, and both cases give the same answer.
    const PlayerSpawner* spawner = PlayerSpawner::instance.get();
    const eng::Transform* bicycle = spawner ? spawner->player() : nullptr;
    if (bicycle == nullptr) {
        return "nowhere";
    }
    const glm::vec3 p = bicycle->position();
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

// The program-wide race state at its start-of-run value, so one process may ride again.
void ResetRaceState(const RaceRun& run) {
    // These are statics that outlive a world, so a finished race would otherwise leave its win or
    // game-over flags set for the next one.
    MConstants::CurrentLevelNumber = run.level;
    MConstants::CurrentGameMode =
        run.free ? MConstants::GAME_MODES::FREE : MConstants::GAME_MODES::LEVEL;
    MConstants::isPlayerWin = false;
    MConstants::isGameOver = false;
    MConstants::isGameStarted = false;
    MConstants::isTimeOver = false;
}

} // namespace

// Returns 1 when the race cannot be set up and 0 once the frames have run, whether the race was
// won, lost or is still going.
int RideRace(const RaceRun& run, std::shared_ptr<const LevelLibrary> levels,
             const std::string& data_dir, const std::string& events) {
    // Nothing to ride is a failed run, not an empty one: a missing or refused level file.
    if (run.free ? levels->FreeRide() == nullptr : levels->Numbered(run.level) == nullptr) {
        std::cerr << "rooftop-bmx race: "
                  << (run.free ? std::string("there is no free ride")
                               : "there is no level " + std::to_string(run.level))
                  << " in " << run.folder << " (a missing or refused level file)\n";
        return 1;
    }
    eng::PersistentDataPath data(data_dir, eng::PersistentDataPath::process_environment());
    const std::string folder = data.get();
    if (!data.error().empty()) {
        std::cerr << "rooftop-bmx race: " << data.error() << "\n";
        return 1;
    }
    // Declared before the world and so destroyed after it: the lock object is there for as long as
    // the world can write to the folder.
    const eng::DataFolderLock lock(folder); // the race saves its results there
    if (lock.state() == eng::DataFolderLock::State::InUse) {
        std::cerr << "rooftop-bmx race: " << eng::DataFolderLock::in_use(folder) << "\n";
        return 1;
    }
    eng::World world;
    // `quiet` is copied into the sink, which therefore does not depend on `run`. It silences the
    // log only; the failures above still reach standard error.
    world.log().set_sink([quiet = run.quiet](std::string_view level, std::string_view line) {
        if (!quiet) {
            std::cout << '[' << level << "] " << line << '\n';
        }
    });
    eng::ApplicationDef app;
    app.data_dir_flag = data_dir;
    world.add_system<eng::Application>(world.log(), std::move(app));
    world.add_system<eng::Random>();
    world.add_system<eng::PhysicsWorld>();
    world.add_system<eng::RenderSettings>();
    AttachEventLog(world, events);
    pkg::BicycleTuning::install_file(BicycleTuningFile(), world.log());
    start_progress(world);
    // start_progress has to come first, since the record changed here is the one it loads or
    // creates. Without a record the flag has no effect.
    if (PlayerDataController* store = PlayerDataController::Instance.get();
        run.cars && store != nullptr && store->playerData) {
        store->playerData->CurrentMode = 0; // a fresh record's 1 switches the cars off
    }
    ResetRaceState(run);
    // The scene is loaded by name, so it must be registered first. `levels` is given away here and
    // may not be used below.
    RaceSceneBuilder::Register(world, std::move(levels));
    world.scenes().load(RaceSceneBuilder::SceneName);
    eng::HeadlessRunner runner(world);
    runner.run_frames(2); // the load, then the scene's first frame
    // The rider confirms the mission panel at once and, when asked, holds the gas.
    if (auto* ready = world.find_component<ReadyToGO>(); ready && !MConstants::isGameStarted) {
        ready->StartGame();
    }
    // The button stays held for all the remaining frames. If the scene has no such object or it
    // lacks the component, the ride goes on without gas.
    if (eng::GameObject* gas = run.pedal ? world.find("Gas") : nullptr) {
        if (auto* press = gas->get_component<pkg::PressSource>()) {
            press->held = true;
        }
    }
    // The two frames already run count towards the total: 600 asks for 598 more. The floor at zero
    // keeps a short run from passing a negative count.
    runner.run_frames(std::max(0, run.frames - 2));
    if (run.quiet) {
        return 0;
    }
    // Either may be null, in which case the report shows 0 in its place.
    const HudMenuManager* hud = HudMenuManager::instance.get();
    const Timer* clock = Timer::Instance.get();
    std::cout << "race "
              << (run.free ? std::string("free ride") : "level " + std::to_string(run.level))
              << ": " << run.frames << " frames, health " << (hud ? hud->currentHealth : 0.0f)
              << ", race time " << (clock ? clock->ElapsedTime() : 0.0f) << " s, speed "
              << pkg::BicycleController::bikeSpeed << " km/h at " << Where() << ", "
              << (MConstants::isGameOver ? "over" : "running") << "\n";
    return 0;
}

// The callbacks keep references to exit_code, data_dir and events, so all three must outlive the
// parse. The two strings are read when the race callback runs, not when it is registered.
void add_level_commands(CLI::App& app, int& exit_code, const std::string& data_dir,
                        const std::string& events) {
    CLI::App* levels = app.add_subcommand("levels", "Level files");
    // `levels` alone is a parse error; exactly one of its subcommands must follow.
    levels->require_subcommand(1);
    // Shared ownership, because the parser fills this in after the function has returned; the
    // callback's copy keeps it alive. The map and race options below are held the same way.
    auto folder = std::make_shared<std::string>();
    CLI::App* check = levels->add_subcommand("check", "Check every level file of a folder");
    check->add_option("DIR", *folder, "Folder of level files (default: the shipped levels)");
    check->callback([folder, &exit_code] {
        exit_code = CheckLevels(folder->empty() ? DefaultLevelFolder() : *folder);
    });
    auto map_files = std::make_shared<std::pair<std::string, std::string>>();
    CLI::App* map = levels->add_subcommand("map", "Draw a level file from above as a PNG picture");
    map->add_option("FILE", map_files->first, "The level file")->required();
    map->add_option("OUT", map_files->second, "The picture to write (.png)")->required();
    map->callback([map_files, &exit_code] {
        exit_code = LevelMap::Run(map_files->first, map_files->second);
    });

    auto run = std::make_shared<RaceRun>();
    CLI::App* race = app.add_subcommand("race", "Ride the race scene headless");
    race->add_option("--level", run->level, "Level number")->check(WholeNumber(1, 1000));
    race->add_flag("--free", run->free, "The free ride instead of a numbered level");
    race->add_option("--frames", run->frames, "Frames of 1/60 s to run")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()));
    race->add_option("--levels", run->folder, "Folder of level files");
    race->add_flag("--pedal", run->pedal, "Hold the gas button all the way");
    race->add_flag("--cars", run->cars,
                   "Let the level's opponents drive (a fresh record stops them)");
    race->callback([run, &exit_code, &data_dir, &events] {
        if (run->folder.empty()) {
            run->folder = DefaultLevelFolder();
        }
        auto library = std::make_shared<LevelLibrary>(LevelLibrary::Load(run->folder));
        // A problem in one file is printed but does not end the run. RideRace refuses only when
        // the level asked for is absent from the library.
        for (const LevelFile::Problem& problem : library->problems()) {
            std::cerr << problem.ToString() << "\n";
        }
        exit_code = RideRace(*run, std::move(library), data_dir, events);
    });
}
