/*
 * Runs real race scenes without a window, so a test can act as the player and then look at the
 * result. A test usually calls StartStore, opens a level through one of the three openers, which
 * all end in OpenRace, and then steps frames, clicks buttons or moves the bicycle. Record needs
 * StartStore to have run, and Bicycle needs an open race scene, since both go through static
 * instances. Everything in the scene belongs to one world, which is built and torn down with each
 * test.
 */
#pragma once
// A world with everything a race scene uses, a save store over a temporary data folder,
// and the program-wide race state put back to its start values around each test.
#include "engine/app/Application.h"
#include "engine/app/Random.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsEventLog.h"
#include "game/ads/MenuRequests.h"
#include "game/ads/RewardTargets.h"
#include "game/ads/TestAdProvider.h"
#include "game/progress/BestTimesController.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerDataController.h"
#include "game/race/HudMenuManager.h"
#include "game/race/LevelFile.h"
#include "game/race/LevelLibrary.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceSceneBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace race_test {

namespace fs = std::filesystem;

// Every program-wide value a race touches, at its start-of-run value.
inline void ResetRunState() {
    // These are statics and outlive a World, so without this a race won in one test would still
    // count as won in the next test of the same process.
    MConstants::CurrentLevelNumber = 1;
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    MConstants::isPlayerWin = false;
    MConstants::isGameOver = false;
    MConstants::isGameStarted = false;
    MConstants::isTimeOver = false;
    AdsManager::isUnLockLevel = false;
    AdsManager::isRevive = false;
    // The provider and the reward targets are cleared as well, so nothing set up for one world is
    // called on behalf of the next.
    AdsManager::AttachProvider(nullptr);
    RewardTargets::UnlockLevel = nullptr;
    RewardTargets::ShowCongratsPopup = nullptr;
    MenuRequests::isGoToGrage = false;
    MenuRequests::isRankUp = false;
    HudMenuManager::Damage = 20.0f;
    eng::AudioListener::set_volume(1.0f);
}

inline std::string ShippedLevels() {
    return std::string(RB_SOURCE_DIR) + "/data/levels";
}

// A parse failure is recorded with every problem in one message, but it does not stop the test:
// the caller gets a default level and carries on.
inline LevelData::Level ParseLevel(const std::string& text, const std::string& name = "test.toml") {
    LevelFile::Result result = LevelFile::Parse(text, name);
    std::string problems;
    for (const auto& problem : result.problems) {
        problems += problem.ToString() + "\n";
    }
    EXPECT_TRUE(result.ok()) << problems;
    return result.ok() ? *result.level : LevelData::Level{};
}

class RaceTest : public ::testing::Test {
protected:
    RaceTest() {
        ResetRunState();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name) {
            // Parameterised tests have slashes in their names. "Suite/Case.Name/0" becomes
            // "Suite_Case.Name_0", so the path stays a single folder.
            c = (c == '/') ? '_' : c;
        }
        // The process id and the test name keep tests that run in parallel out of each other's
        // folders. The folder is emptied first in case an earlier process with the same id left
        // one behind.
        root = fs::temp_directory_path() / ("rb-race-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root);
        fs::create_directories(root);
        world = std::make_unique<eng::World>();
        // The sink is set before the application system receives the log, so lines written during
        // its set-up are captured too.
        world->log().set_sink(
            [this](std::string_view, std::string_view line) { log.emplace_back(line); });
        eng::ApplicationDef def;
        def.data_dir_flag = (root / "data").string();
        // Each environment lookup is answered with "not set", so variables on the machine running
        // the tests cannot change the outcome.
        def.environment = [](const std::string&) { return std::optional<std::string>{}; };
        world->add_system<eng::Application>(world->log(), std::move(def));
        world->add_system<eng::Random>();
        world->add_system<eng::Input>();
        world->add_system<eng::PhysicsWorld>();
        world->add_system<eng::RenderSettings>();
        events = &world->add_system<AnalyticsEventLog>();
        // EventNames reads the events back from memory.
        events->keepInMemory = true;
        // An empty scene under this name gives code that loads "UIScene" something to open,
        // without building a menu.
        world->scenes().add("UIScene", [](eng::World&) {});
        runner = std::make_unique<eng::HeadlessRunner>(*world);
    }
    ~RaceTest() override {
        // The world goes first, while the folder and the log still exist for components that use
        // them as they are destroyed. The statics are reset after it, so anything written during
        // that teardown is overwritten too.
        world.reset();
        ResetRunState();
        std::error_code ignored;
        // The error code overload keeps a failed delete from throwing out of the destructor.
        fs::remove_all(root, ignored);
    }

    // The save store, woken as the menu scene's store would be; it survives scene loads.
    PlayerDataSerializeable& StartStore() {
        // Both the defaults and the store are kept across scene loads, because the store refers to
        // the defaults object.
        eng::GameObject& defaults = DefaultGameData::BuildPlayerDefaults(*world);
        defaults.dont_destroy_on_load();
        eng::GameObject& object = world->create("PlayerDataController");
        // The store is inactive while its defaults are assigned, so it already has them when it
        // wakes.
        object.set_active(false);
        object.add_component<PlayerDataController>().defaultPlayerDataObject = defaults;
        object.dont_destroy_on_load();
        object.set_active(true);
        // A fixed day keeps results from depending on when the tests run.
        BestTimesController::today = [] { return std::string("2026-12-26"); };
        world->create("BestTimes").add_component<BestTimesController>();
        // This is the live record, not a copy: a test edits it before opening a level to choose
        // the mode or rank the race will see.
        return *PlayerDataController::Instance->playerData;
    }
    PlayerDataSerializeable& Record() { return *PlayerDataController::Instance->playerData; }

    // Loads the race scene of `library` at the level given, then runs the load frame and the
    // scene's first frame, so every component has started.
    void OpenRace(std::shared_ptr<const LevelLibrary> library, int level,
                  MConstants::GAME_MODES mode = MConstants::GAME_MODES::LEVEL) {
        // Level and mode are set before the load, so they are in place when the scene is built.
        MConstants::CurrentLevelNumber = level;
        MConstants::CurrentGameMode = mode;
        // The scene is registered once per world. A second call reloads it with the library given
        // the first time, so a test that needs another library needs another world.
        if (!world->scenes().has(RaceSceneBuilder::SceneName)) {
            RaceSceneBuilder::Register(*world, library);
        }
        world->scenes().load(RaceSceneBuilder::SceneName);
        Frames(2);
    }
    void OpenShipped(int level, MConstants::GAME_MODES mode = MConstants::GAME_MODES::LEVEL) {
        OpenRace(std::make_shared<LevelLibrary>(LevelLibrary::Load(ShippedLevels())), level, mode);
    }
    void OpenLevel(const std::string& text,
                   MConstants::GAME_MODES mode = MConstants::GAME_MODES::LEVEL) {
        auto library = std::make_shared<LevelLibrary>();
        LevelData::Level level = ParseLevel(text);
        // A free ride is opened as level 1; any other level is opened under the number in its own
        // text, so "level = 7" opens as 7.
        const int number = level.free_ride ? 1 : level.number;
        library->Add(std::move(level));
        OpenRace(library, number, mode);
    }

    void Frames(int n) { runner->run_frames(n); }
    // Runs frames of 1/60 s until `seconds` of game time have passed at the current scale.
    void GameSeconds(float seconds) {
        // At normal speed one second takes 60 frames, at half speed 120. The clock must be
        // running: at a time scale of zero the loop would not end. The small tolerance stops
        // rounding in the summed time from costing an extra frame.
        const double until = world->time().time() + seconds;
        while (world->time().time() < until - 1e-6) {
            Frames(1);
        }
    }

    // The first object of that name, active or not.
    eng::GameObject& Find(const std::string& name) {
        eng::GameObject* object = FindAny(name);
        if (object == nullptr) {
            ADD_FAILURE() << "no object named " << name;
            // The function returns a reference, so it has nothing to give back for a missing
            // object. The failure is recorded and the throw ends the test.
            throw std::runtime_error("no object named " + name);
        }
        return *object;
    }
    eng::GameObject* FindAny(const std::string& name) const {
        for (const auto& o : world->objects()) {
            // An object waiting to be destroyed can still be in the list, so it is skipped in
            // favour of a live one with the same name.
            if (o->name == name && !o->is_destroy_pending()) {
                return o.get();
            }
        }
        return nullptr;
    }
    bool Active(const std::string& name) const {
        const eng::GameObject* object = FindAny(name);
        // A missing object counts as inactive, and so does one whose parent is switched off.
        return object != nullptr && object->active_in_hierarchy();
    }
    // Clicks the first active button named `name` (somewhere under an object named
    // `under`, if given: a panel's buttons sit in its window).
    void Click(const std::string& name, const std::string& under = "") {
        auto below = [&](const eng::GameObject& o) {
            // The walk begins at the parent, so an object does not count as being under itself.
            for (const eng::Transform* t = o.transform().parent(); t != nullptr; t = t->parent()) {
                if (t->game_object().name == under) {
                    return true;
                }
            }
            return false;
        };
        for (const auto& o : world->objects()) {
            if (o->name != name || !o->active_in_hierarchy() || (!under.empty() && !below(*o))) {
                continue;
            }
            // An object with the right name but no button is passed over and the search goes on,
            // so a label may share its button's name.
            if (auto* button = o->get_component<eng::Button>()) {
                // A failed assertion here leaves Click only; the calling test continues with the
                // failure recorded.
                ASSERT_TRUE(button->click()) << name;
                return;
            }
        }
        FAIL() << "no active button " << name << (under.empty() ? "" : " under " + under);
    }

    eng::Transform& Bicycle() {
        // The spawner is asked on each call, so after a reload this gives the current bicycle
        // rather than an old one.
        eng::Transform* bicycle = PlayerSpawner::instance->player();
        EXPECT_NE(bicycle, nullptr);
        return *bicycle;
    }
    // The object of that name in the ridden bicycle's tree (not in the templates).
    eng::GameObject& OnBicycle(const std::string& name) {
        // A depth-first search with its own stack, starting at the bicycle itself. The last child
        // pushed is looked at first, so of two objects with the same name the one in the later
        // branch is returned.
        std::vector<eng::Transform*> open{&Bicycle()};
        while (!open.empty()) {
            eng::Transform* at = open.back();
            open.pop_back();
            if (at->game_object().name == name) {
                return at->game_object();
            }
            for (std::size_t i = 0; i < at->child_count(); ++i) {
                open.push_back(&at->child(i));
            }
        }
        ADD_FAILURE() << "the bicycle has no " << name;
        throw std::runtime_error("the bicycle has no " + name);
    }
    // Puts the bicycle at `position` (standing still) and lets the physics see it there.
    void RideTo(glm::vec3 position, int frames = 3) {
        eng::Transform& bicycle = Bicycle();
        bicycle.set_position(position);
        if (auto* body = bicycle.game_object().get_component<eng::Rigidbody>()) {
            // Without this the bicycle would keep its old speed and drift away from the spot. Only
            // the linear velocity is cleared.
            body->set_linear_velocity(glm::vec3(0.0f));
        }
        // The default three frames last 0.05 s, enough for two physics steps at 50 a second, while
        // a single frame can pass without any step.
        Frames(frames);
    }

    std::vector<std::string> EventNames() const {
        // Names come in the order the log holds them, with repeats kept, so a test can check both
        // sequence and count.
        std::vector<std::string> names;
        for (const auto& event : events->events()) {
            names.push_back(event.name);
        }
        return names;
    }

    std::vector<std::string> log; // before the world, which may log while it goes
    fs::path root;
    std::unique_ptr<eng::World> world;
    // Owned by the world and valid only as long as it is.
    AnalyticsEventLog* events = nullptr;
    std::unique_ptr<eng::HeadlessRunner> runner;
};

} // namespace race_test
