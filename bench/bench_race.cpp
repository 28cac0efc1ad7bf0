#include "engine/app/Application.h"
#include "engine/app/Random.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "game/progress/MConstants.h"
#include "game/race/HudMenuManager.h"
#include "game/race/LevelFile.h"
#include "game/race/LevelLibrary.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceSceneBuilder.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/carcontrol/PressSource.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// A long rooftop run: one deck per checkpoint, 30 checkpoints, 10 health kits, a ramp with
// its camera every fifth deck and the fall zone below.
std::string BigLevel(bool rain) {
    std::string text = rain ? "level = 1\n" : "level = 1\nrain = false\n";
    text += "[start]\nposition = [0, 0, 5]\n";
    for (int i = 0; i < 30; ++i) {
        const std::string z = std::to_string(i * 20 + 10);
        text += "[[deck]]\nsize = [16, 1, 20]\nposition = [0, -0.5, " + z + "]\n";
        text += "[[box]]\nsize = [2, 1.5, 2]\nposition = [5, 0.75, " + z + "]\n";
        text +=
            "[[checkpoint]]\nid = \"c" + std::to_string(i) + "\"\nposition = [0, 1.5, " + z + "]\n";
        if (i % 3 == 0) {
            text += "[[health_kit]]\nposition = [-3, 0.8, " + z + "]\n";
        }
        if (i % 5 == 0) {
            text += "[[ramp]]\nposition = [-4, 0.5, " + std::to_string(i * 20 + 5) +
                    "]\ncamera = [-9, 3, " + z + "]\n";
        }
    }
    text += "[finish]\nposition = [0, 1.5, 615]\n";
    text += "[[fall_zone]]\nposition = [0, -25, 300]\nsize = [300, 10, 700]\n";
    return text;
}

std::unique_ptr<eng::World> RaceWorld() {
    auto world = std::make_unique<eng::World>();
    world->log().set_sink([](std::string_view, std::string_view) {});
    world->add_system<eng::Application>(world->log());
    world->add_system<eng::Random>();
    world->add_system<eng::Input>();
    world->add_system<eng::PhysicsWorld>();
    world->add_system<eng::RenderSettings>();
    return world;
}

// One frame of a live race: the HUD and clock, the scenery, the touch buttons held on the gas, the
// crank, the checkpoints, kits and ramps waiting for contacts, and the physics step. Each
// frame is 0.02 s, so every frame carries exactly one physics step.
void RaceFrames(benchmark::State& state, bool rain) {
    LevelFile::Result level = LevelFile::Parse(BigLevel(rain), "big.toml");
    if (!level.ok()) {
        state.SkipWithError(level.problems.front().ToString().c_str());
        return;
    }
    auto library = std::make_shared<LevelLibrary>();
    library->Add(std::move(*level.level));
    MConstants::CurrentLevelNumber = 1;
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    auto world = RaceWorld();
    RaceSceneBuilder::Register(*world, library);
    world->scenes().load(RaceSceneBuilder::SceneName);
    eng::HeadlessRunner runner(*world, 0.02f);
    runner.run_frames(3);
    for (const auto& object : world->objects()) {
        if (rain && object->name == "Rain") {
            object->set_active(true); // whatever the roll said
        }
    }
    if (eng::GameObject* gas = world->find("Gas")) {
        gas->get_component<pkg::PressSource>()->held = true;
    }
    runner.run_frames(50);
    const PlayerSpawner* spawner = PlayerSpawner::instance.get();
    eng::Transform* bicycle = spawner ? spawner->player() : nullptr;
    int frames = 0;
    for (auto _ : state) {
        runner.run_frames(1);
        // Every 20 s back to the start, so the ride stays on the roofs short of the finish.
        if (++frames % 1000 == 0 && bicycle != nullptr) {
            state.PauseTiming();
            bicycle->set_position({0.0f, 1.0f, 5.0f});
            state.ResumeTiming();
        }
    }
    state.SetLabel(MConstants::isGameStarted && !MConstants::isGameOver ? "race live"
                                                                        : "race not live");
    state.counters["km/h"] = pkg::BicycleController::bikeSpeed;
}

// A clear day.
void BM_RaceFrame(benchmark::State& state) {
    RaceFrames(state, false);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

// The same frame in the rain: the streaks fall and follow the camera.
void BM_RaceFrameInRain(benchmark::State& state) {
    RaceFrames(state, true);
}
BENCHMARK(BM_RaceFrameInRain)->Unit(benchmark::kMicrosecond);

std::string LargestShippedLevel() {
    std::string largest;
    std::uintmax_t size = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(RB_SOURCE_DIR) + "/data/levels")) {
        if (entry.path().extension() == ".toml" && entry.file_size() > size) {
            size = entry.file_size();
            largest = entry.path().string();
        }
    }
    return largest;
}

// The race scene built from the largest shipped level file: reading and checking the file,
// then building every object of the scene (the five bicycle templates included).
void BM_BuildRaceSceneFromLargestLevel(benchmark::State& state) {
    const std::string file = LargestShippedLevel();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = RaceWorld();
        state.ResumeTiming();
        LevelFile::Result level = LevelFile::Read(file);
        LevelLibrary library;
        if (level.ok()) {
            MConstants::CurrentLevelNumber = level.level->number > 0 ? level.level->number : 1;
            MConstants::CurrentGameMode = level.level->free_ride ? MConstants::GAME_MODES::FREE
                                                                 : MConstants::GAME_MODES::LEVEL;
            library.Add(std::move(*level.level));
        }
        RaceSceneBuilder::Build(*world, library);
        benchmark::DoNotOptimize(world->objects().size());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::filesystem::path(file).filename().string());
}
BENCHMARK(BM_BuildRaceSceneFromLargestLevel)->Unit(benchmark::kMicrosecond);

} // namespace
