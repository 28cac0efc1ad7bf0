#include "app/Autopilot.h"
#include "app/GameOptions.h"
#include "app/GameWorld.h"
#include "engine/app/Application.h"
#include "engine/app/Random.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/InputReporter.h"
#include "engine/render/RenderSettings.h"
#include "game/progress/MConstants.h"
#include "game/race/HudMenuManager.h"
#include "game/race/LevelFile.h"
#include "game/race/LevelLibrary.h"
#include "game/race/LevelLimits.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceSceneBuilder.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/carcontrol/PressSource.h"

#include <benchmark/benchmark.h>

#include <cmath>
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
    text += "[finish]\nposition = [0, 1.5, 595]\n";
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

// Rides the pedalling bicycle for `warm_up` frames, then times one frame an iteration,
// putting it back at the start every `reset_every` frames so it never reaches the finish.
void RideFrames(benchmark::State& state, eng::HeadlessRunner& runner, int warm_up,
                int reset_every) {
    runner.run_frames(warm_up);
    const PlayerSpawner* spawner = PlayerSpawner::instance.get();
    eng::Transform* bicycle = spawner ? spawner->player() : nullptr;
    int frames = 0;
    for (auto _ : state) {
        runner.run_frames(1);
        if (++frames % reset_every == 0 && bicycle != nullptr) {
            state.PauseTiming();
            bicycle->set_position({0.0f, 1.0f, 5.0f});
            state.ResumeTiming();
        }
    }
    state.SetLabel(MConstants::isGameStarted && !MConstants::isGameOver ? "race live"
                                                                        : "race not live");
    state.counters["km/h"] = pkg::BicycleController::bikeSpeed;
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
    RideFrames(state, runner, 50, 1000); // back to the start every 20 s: still on the roofs
}

// A long level of 30 checkpoints on a clear day.
void BM_RaceFrameLongLevel(benchmark::State& state) {
    RaceFrames(state, false);
}
BENCHMARK(BM_RaceFrameLongLevel)->Unit(benchmark::kMicrosecond);

// The same frame in the rain: the streaks fall and follow the camera.
void BM_RaceFrameLongLevelInRain(benchmark::State& state) {
    RaceFrames(state, true);
}
BENCHMARK(BM_RaceFrameLongLevelInRain)->Unit(benchmark::kMicrosecond);

// One frame of shipped level 1 as the game runs it: the program's services (the bicycle's
// tuning file, the desktop controls, the save store), every component of the race scene
// and the real bicycle, ridden by the autopilot on the driving keys from checkpoint to
// checkpoint. A race that ends is started again (outside the timing).
void BM_RaceFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::path(RB_BINARY_DIR) / "bench-race-frame";
    std::filesystem::remove_all(data);
    GameOptions options;
    options.data_dir = data.string();
    options.host.noHost = true;
    auto world = std::make_unique<eng::World>();
    world->log().set_sink([](std::string_view, std::string_view) {});
    add_game_services(*world, options, false);
    add_game_scenes(*world);
    start_progress(*world);
    eng::InputReporter reporter(*world);
    auto pilot = std::make_unique<Autopilot>(1, 1);
    auto start = [&] {
        MConstants::CurrentLevelNumber = 1;
        MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
        world->scenes().load(RaceSceneBuilder::SceneName);
        pilot = std::make_unique<Autopilot>(1, 1);
    };
    auto frame = [&] {
        pilot->play(*world, reporter);
        reporter.end_frame(0.02f);
        world->tick(0.02f);
    };
    start();
    for (int i = 0; i < 60; ++i) {
        frame(); // the load, the mission panel confirmed, the first metres
    }
    int races = 0;
    for (auto _ : state) {
        frame();
        if (MConstants::isGameOver) {
            state.PauseTiming();
            ++races;
            start();
            for (int i = 0; i < 60; ++i) {
                frame();
            }
            state.ResumeTiming();
        }
    }
    state.counters["races"] = races;
    state.counters["km/h"] = pkg::BicycleController::bikeSpeed;
    world.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

// A level as heavy as the check lets through, built the worst way it allows: as many decks
// stacked on the start deck as may lie inside each other, the other pieces as boxes over
// that deck (so each one is in the bicycle's and the cars' broad phase), every trigger in
// the first metres, every opponent live on a route of every point allowed.
std::string LevelAtTheLimits(std::size_t pieces, std::size_t triggers, std::size_t opponents,
                             std::size_t points) {
    std::string text = "level = 1\nrain = false\n[start]\nposition = [0, 0, 5]\n";
    for (std::size_t i = 0; i <= LevelLimits::Overlaps; ++i) {
        const std::string y = std::to_string(-0.5 - 0.001 * static_cast<double>(i));
        text += "[[deck]]\nsize = [60, 1, 200]\nposition = [0, " + y + ", 90]\n";
    }
    for (std::size_t i = LevelLimits::Overlaps + 1; i < pieces; ++i) {
        text += "[[box]]\nsize = [1.5, 1.5, 1.5]\nposition = [" +
                std::to_string(-28.0 + static_cast<double>(i % 10) * 2.0) + ", 0.75, " +
                std::to_string(static_cast<double>(i / 10) * 1.9) + "]\n";
    }
    for (std::size_t i = 1; i < triggers; ++i) {
        text += "[[health_kit]]\nposition = [-20, 0.8, " + std::to_string(i % 100) + "]\n";
    }
    text += "[finish]\nposition = [0, 1.5, 180]\n[[route]]\nid = \"loop\"\npoints = [\n";
    for (std::size_t i = 0; i < points; ++i) {
        const double a = 6.2831853 * static_cast<double>(i) / static_cast<double>(points);
        text += "[" + std::to_string(15 + 10 * std::cos(a)) + ", 0, " +
                std::to_string(90 + 80 * std::sin(a)) + "],\n";
    }
    text += "]\n";
    for (std::size_t i = 0; i < opponents; ++i) {
        text += "[[opponent]]\nroute = \"loop\"\nposition = [25, 0, " + std::to_string(60 + 8 * i) +
                "]\n";
    }
    return text;
}

// One frame of a race on the heaviest level the check passes (docs/LEVELS.md): it must stay
// well inside a 60 Hz frame (16.7 ms) with room left for drawing.
void BM_RaceFrameAtTheLevelLimits(benchmark::State& state) {
    const auto n = [&](int i) { return static_cast<std::size_t>(state.range(i)); };
    LevelFile::Result level =
        LevelFile::Parse(LevelAtTheLimits(n(0), n(1), n(2), n(3)), "heavy.toml");
    if (!level.ok()) {
        state.SkipWithError(level.problems.front().ToString().c_str());
        return;
    }
    auto library = std::make_shared<LevelLibrary>();
    library->Add(std::move(*level.level));
    MConstants::CurrentLevelNumber = 1;
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    MConstants::isGameOver = false;
    auto world = RaceWorld();
    RaceSceneBuilder::Register(*world, library);
    world->scenes().load(RaceSceneBuilder::SceneName);
    eng::HeadlessRunner runner(*world, 1.0f / 60.0f);
    runner.run_frames(3);
    if (eng::GameObject* gas = world->find("Gas")) {
        gas->get_component<pkg::PressSource>()->held = true;
    }
    RideFrames(state, runner, 60, 600); // every 10 s: still among the pieces
}
BENCHMARK(BM_RaceFrameAtTheLevelLimits)
    ->Args({LevelLimits::Pieces, LevelLimits::Triggers, LevelLimits::Opponents,
            LevelLimits::RoutePoints})
    ->Unit(benchmark::kMicrosecond);

// Shipped level 1 built from a folder that also holds a level nobody rides at the limits:
// the other level costs nothing at play time.
void BM_RaceFrameBesideAHeavyLevel(benchmark::State& state) {
    auto library = std::make_shared<LevelLibrary>(
        LevelLibrary::Load(std::string(RB_SOURCE_DIR) + "/data/levels"));
    LevelFile::Result heavy =
        LevelFile::Parse(LevelAtTheLimits(LevelLimits::Pieces, LevelLimits::Triggers,
                                          LevelLimits::Opponents, LevelLimits::RoutePoints),
                         "heavy.toml");
    if (!heavy.ok()) {
        state.SkipWithError(heavy.problems.front().ToString().c_str());
        return;
    }
    heavy.level->number = 16;
    library->Add(std::move(*heavy.level));
    MConstants::CurrentLevelNumber = 1;
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    MConstants::isGameOver = false;
    auto world = RaceWorld();
    RaceSceneBuilder::Register(*world, library);
    world->scenes().load(RaceSceneBuilder::SceneName);
    eng::HeadlessRunner runner(*world, 1.0f / 60.0f);
    runner.run_frames(63);
    for (auto _ : state) {
        runner.run_frames(1);
    }
    state.counters["objects"] = static_cast<double>(world->objects().size());
}
BENCHMARK(BM_RaceFrameBesideAHeavyLevel)->Unit(benchmark::kMicrosecond);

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
