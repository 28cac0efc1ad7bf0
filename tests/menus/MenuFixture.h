/*
 * Gives each menu test its own temporary folder and a world built on demand, then drives the real
 * menu by object path. StartWorld registers the systems and scenes, StartMenu builds that world if
 * there is none and loads the menu, and Tap and Back feed input and run the frames that carry it
 * out. Tests then read the outcome from the live player record, the analytics events, the labels
 * and the list of races. Record and Menu dereference singletons, so they and the helpers built on
 * them need a loaded menu scene.
 */
#pragma once
// A world the way the game runs the menu: the services, the menu scene "UIScene" (build
// index 0) and a stand-in race scene that notes what the menu handed over, over a
// temporary data folder. Every class-wide value the menus touch starts fresh.
#include "engine/app/Application.h"
#include "engine/app/HostMessageQueue.h"
#include "engine/app/Random.h"
#include "engine/app/RecordingJavaHost.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"
#include "game/ads/AdEmpty.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsEventLog.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/MenuAds.h"
#include "game/menus/OutOfCashMenu.h"
#include "game/menus/UIScene.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerDataController.h"
#include "packages/carcontrol/CarSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace menus_test {

namespace fs = std::filesystem;

using Event = AnalyticsEventLog::Event;

// What the race scene found when it was built.
struct RaceStart {
    std::string scene;
    std::int32_t level;
    MConstants::GAME_MODES mode;
    // Counts from 1: vehicle 1 is CarsList[0].
    std::int32_t vehicle;
};

// These are statics, so they outlive a world. The fixture resets them before and after a test; a
// test that builds several worlds has to call this itself between them. Detaching the provider
// keeps one test's ads out of the next.
inline void ResetClassWideValues() {
    MainMenuManager::isRankUp = false;
    MainMenuManager::isGoToGrage = false;
    OutOfCashMenu::isCarBuy = false;
    OutOfCashMenu::isUpgrade = false;
    AdEmpty::AdTag = false;
    AdsManager::isUnLockLevel = false;
    AdsManager::isRevive = false;
    AdsManager::AttachProvider(nullptr);
    MConstants::CurrentLevelNumber = 1;
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    pkg::CarSettings::useAccelerometerForSteering = false;
    pkg::CarSettings::useSteeringWheelForSteering = false;
    eng::AudioListener::set_volume(1.0f);
    eng::Log::set_enabled(true); // the bridge switches it off program-wide
}

class MenuFixture : public ::testing::Test {
protected:
    // The folder name joins the process id with the suite and test name, so tests running side by
    // side in separate processes don't share saved data.
    MenuFixture() {
        ResetClassWideValues();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Parameterized tests have '/' in their names, which would turn the single folder into
        // nested ones.
        std::replace(name.begin(), name.end(), '/', '_');
        root = fs::temp_directory_path() / ("rb-menus-" + std::to_string(::getpid()) + "-" + name);
        // Process ids come round again, so a folder left by a run that crashed may already be
        // here.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // The world goes first, so whatever its teardown still writes to the statics or the folder is
    // cleared after it. The error_code overload keeps a failed removal from throwing out of a
    // destructor, which would end the whole test program.
    ~MenuFixture() override {
        world.reset();
        ResetClassWideValues();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The world with `host` (default: a recording host, kept in `host`); no menu yet.
    void StartWorld(std::unique_ptr<eng::JavaHost> java_host = nullptr) {
        world = std::make_unique<eng::World>();
        world->log().set_sink(
            [this](std::string_view, std::string_view line) { log.emplace_back(line); });
        eng::ApplicationDef def;
        // A subfolder of root, so a test can delete the saved game between two worlds and keep
        // root.
        def.data_dir_flag = (root / "data").string();
        // Answers that no variable is set, so the machine's environment can't change a test.
        def.environment = [](const std::string&) { return std::optional<std::string>{}; };
        if (!java_host) {
            auto recording = std::make_unique<eng::RecordingJavaHost>();
            // Taken before the move: the Application gets the ownership, the fixture keeps this
            // plain pointer.
            host = recording.get();
            java_host = std::move(recording);
        }
        def.java_host = std::move(java_host);
        // The world owns its systems. The pointers kept here are good until that world is reset or
        // replaced.
        application = &world->add_system<eng::Application>(world->log(), std::move(def));
        world->add_system<eng::Random>();
        input = &world->add_system<eng::Input>();
        ui = &world->add_system<eng::UiInput>();
        queue = &world->add_system<eng::HostMessageQueue>();
        analytics = &world->add_system<AnalyticsEventLog>();
        analytics->keepInMemory = true;
        world->scenes().add(UIScene::Name, UIScene::Build);
        // Stands in for the race: each build adds one entry, copied at that moment, so
        // races.size() counts the races started. The scene noted is Env_1 whatever constant the
        // menu loaded by.
        world->scenes().add(MConstants::Env_1, [this](eng::World&) {
            races.push_back({MConstants::Env_1, MConstants::CurrentLevelNumber,
                             MConstants::CurrentGameMode, Record().CurrentSelectedVehicle});
        });
        runner = std::make_unique<eng::HeadlessRunner>(*world);
    }

    // The world, then the menu scene loaded and started (two frames).
    void StartMenu(std::unique_ptr<eng::JavaHost> java_host = nullptr) {
        // An existing world is kept, and a host passed here is then dropped. A test that needs
        // extra systems calls StartWorld first, adds them, then calls this.
        if (!world) {
            StartWorld(std::move(java_host));
        }
        world->scenes().load(UIScene::Name);
        // The load takes effect at the end of the first frame, so the second is the menu's first
        // full one.
        Frames(2);
    }

    void Frames(int count) { runner->run_frames(count); }
    void Seconds(float seconds) { runner->run_seconds(seconds); }
    // Press and release get a frame each, so a later Back is a new press. One call therefore
    // advances two frames.
    void Back() {
        input->press(eng::Key::Escape);
        Frames(1);
        input->release(eng::Key::Escape);
        Frames(1);
    }
    // Taps the button at `path` (object names from a root, '/' between) and runs the
    // frame in which it acts.
    void Tap(const std::string& path) {
        // A failed ASSERT leaves just this function: the test is marked failed but carries on
        // after the call.
        eng::Button* button = Find<eng::Button>(path);
        ASSERT_NE(button, nullptr) << "no button at " << path;
        ASSERT_TRUE(button->can_click()) << path << " cannot be tapped now";
        ui->tap(*button);
        Frames(1);
    }

    // Finds the first live root with the path's first name, then goes down one child per name.
    // "Canvas/TopBar/Gold" starts at Canvas with "TopBar/Gold" left, then "Gold", then nothing,
    // and returns Gold. Inactive objects are found too, which the checks on hidden badges need. A
    // missing step gives nullptr.
    eng::GameObject* Object(const std::string& path) const {
        const std::size_t slash = path.find('/');
        eng::GameObject* at = nullptr;
        for (const auto& object : world->objects()) {
            if (object->name == path.substr(0, slash) && object->transform().parent() == nullptr &&
                !object->is_destroy_pending()) {
                at = object.get();
                break;
            }
        }
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        while (at != nullptr && !rest.empty()) {
            const std::size_t next = rest.find('/');
            eng::Transform* child = at->transform().find(rest.substr(0, next));
            at = child ? &child->game_object() : nullptr;
            rest = next == std::string::npos ? "" : rest.substr(next + 1);
        }
        return at;
    }
    // Null means either that the path leads nowhere or that the object lacks a T.
    template <class T> T* Find(const std::string& path) const {
        eng::GameObject* object = Object(path);
        return object ? object->get_component<T>() : nullptr;
    }
    template <class T> T& Only() const {
        T* found = world->find_component<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // Follows playerData afresh on each call, so after Load it reads what Load left there.
    PlayerDataSerializeable& Record() const { return *PlayerDataController::Instance->playerData; }
    MainMenuManager& Menu() const { return *MainMenuManager::Instance; }
    // The enum value is the index into the menu's list, so the two must keep the same order. at()
    // throws on a value past the end.
    bool Shown(SubMenuNames popup) const {
        return Menu().subMenusList.at(static_cast<std::size_t>(popup))->active_self();
    }
    bool Shown(MenuNames page) const {
        return Menu().menusList.at(static_cast<std::size_t>(page))->active_self();
    }
    std::vector<MenuNames> PagesShown() const {
        std::vector<MenuNames> shown;
        // Covers page values 0 to 3; a page added to the enum needs this bound raised.
        for (int i = 0; i < 4; ++i) {
            if (Shown(static_cast<MenuNames>(i))) {
                shown.push_back(static_cast<MenuNames>(i));
            }
        }
        return shown;
    }
    // Every analytics event the relay had since the world started.
    const std::vector<Event>& events() const { return analytics->events(); }
    // Takes the events().size() noted before an action. With 3 noted and 5 events now, it returns
    // those at indices 3 and 4; with nothing new, an empty list. The number must not exceed the
    // current size.
    std::vector<Event> EventsSince(std::size_t first) const {
        return {events().begin() + static_cast<std::ptrdiff_t>(first), events().end()};
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Event& event : events()) {
            names.push_back(event.name);
        }
        return names;
    }
    // A missing label comes back as a text naming its path, so a failed comparison says what was
    // not found.
    std::string LabelText(const std::string& path) const {
        const auto* text = Find<eng::Text>(path);
        return text ? text->text : "<no label at " + path + ">";
    }

    fs::path root;
    std::vector<std::string> log;
    AnalyticsEventLog* analytics = nullptr;
    // Not cleared by StartWorld, so entries add up over the worlds of one test.
    std::vector<RaceStart> races;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::HeadlessRunner> runner;
    eng::Application* application = nullptr;
    eng::Input* input = nullptr;
    eng::UiInput* ui = nullptr;
    eng::HostMessageQueue* queue = nullptr;
    eng::RecordingJavaHost* host = nullptr; // when the world runs with the recording host
};

} // namespace menus_test
