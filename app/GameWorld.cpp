#include "app/GameWorld.h"

#include "app/DesktopControls.h"
#include "app/EventLogOption.h"
#include "app/GameData.h"
#include "app/PreviewScene.h"
#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/DesktopUrlOpener.h"
#include "engine/app/HostMessageQueue.h"
#include "engine/app/PlayerNotice.h"
#include "engine/app/Random.h"
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenMode.h"
#include "engine/input/WindowFocus.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ViewBlend.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiInput.h"
#include "game/menus/UIScene.h"
#include "game/progress/BestTimesController.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/PlayerDataController.h"
#include "game/progress/PlayerOptionsController.h"
#include "game/race/LevelLibrary.h"
#include "game/race/RaceSceneBuilder.h"
#include "game/rider/ControlBindingsController.h"
#include "game/scenery/QualityManager.h"
#include "packages/bicycle/BicycleTuning.h"

#include <memory>

// --quality sets the program-wide level every scene builds and draws by.
static void ApplyQualityOption(const std::string& name) {
    static const std::pair<const char*, Quality> levels[] = {
        {"lowest", Quality::Lowest}, {"poor", Quality::Poor}, {"low", Quality::Low},
        {"medium", Quality::Medium}, {"high", Quality::High}, {"highest", Quality::Highest}};
    for (const auto& [text, level] : levels) {
        if (name == text) {
            QualityManager::quality = level;
        }
    }
}

void add_game_services(eng::World& world, const GameOptions& options, bool desktop) {
    // Every bicycle built from here on rides by the shipped tuning (or, when the file
    // cannot be used, the built-in values, which the log then explains).
    pkg::BicycleTuning::install_file(BicycleTuningFile(), world.log());
    world.add_system<eng::Input>();
    world.add_system<eng::Gamepad>();
    world.add_system<eng::WindowFocus>();
    world.add_system<eng::ScreenMode>(); // reported and carried out by the window, if any
    world.add_system<eng::UiInput>();
    world.add_system<eng::InterfaceScale>(); // the player's options set its size
    world.add_system<DesktopControls>();     // reads this frame's keys, before any update
    world.add_system<eng::UiFocus>();        // after DesktopControls, which lends it the arrows
    world.add_system<eng::HostMessageQueue>();
    world.add_system<eng::Random>(options.seed);
    ApplyQualityOption(options.quality);
    eng::ApplicationDef app;
    app.data_dir_flag = options.data_dir;
    if (desktop) {
        app.url_opener = std::make_unique<eng::DesktopUrlOpener>();
    }
    // The desktop stands in for the phone's host application; --no-host runs with none.
    app.java_host = MakeJavaHost(options.host);
    world.add_system<eng::Application>(world.log(), std::move(app));
    // Failed saves reach the player whatever the ad bridge does to the log.
    world.add_system<eng::PlayerNotice>();
    AttachHostSystems(world);
    AttachEventLog(world, options.events_file);
    world.add_system<eng::RenderSettings>();
    // What the screen shows, and the blend when a ramp's or the story's view takes it; before
    // the screen capture, which draws that view at the frame's end.
    world.add_system<eng::ViewBlend>();
    // Screenshots: the window attaches its frame source; headless runs have none.
    world.add_system<eng::ScreenCapture>(world.log());
    world.add_system<eng::PhysicsWorld>();
    if (desktop) {
        // Only what is drawn needs the poses between steps; after physics, it keeps each
        // step's poses.
        world.add_system<eng::PoseInterpolator>();
    }
}

void add_game_scenes(eng::World& world, std::shared_ptr<const LevelLibrary> levels) {
    world.scenes().add(UIScene::Name, UIScene::Build); // build index 0
    if (!levels) {
        levels = std::make_shared<LevelLibrary>(LevelLibrary::Load(DefaultLevelFolder()));
        for (const LevelFile::Problem& problem : levels->problems()) {
            world.log().warning(problem.ToString());
        }
    }
    RaceSceneBuilder::Register(world, std::move(levels));
    world.scenes().add("Preview", [](eng::World& w) { build_preview_scene(w, nullptr); });
}

namespace {

// A data folder that exists but cannot keep a file (read-only, not ours, full) is found
// out before any progress is made, by making the save's temporary file and removing it.
void CheckDataFolderWritable(eng::World& world) {
    auto* application = world.system<eng::Application>();
    if (application == nullptr) {
        return;
    }
    const std::string folder = application->persistent_data_path();
    const eng::WriteResult probe = eng::probe_write(folder + "/GameState.Gd");
    if (!probe) {
        eng::tell_player(world, "Progress will not be kept: " + eng::cause_in_words(probe.cause),
                         "the data folder \"" + folder + "\" cannot be written: " + probe.error);
    }
}

} // namespace

std::string start_progress(eng::World& world) {
    CheckDataFolderWritable(world);
    eng::GameObject& defaults = DefaultGameData::BuildPlayerDefaults(world);
    eng::GameObject& store = world.create("PlayerDataController");
    store.set_active(false); // the store reads its default data when it wakes
    store.add_component<PlayerDataController>().defaultPlayerDataObject = defaults;
    store.set_active(true);
    world.create("BestTimes").add_component<BestTimesController>();
    world.create("PlayerOptions").add_component<PlayerOptionsController>();
    world.create("ControlBindings").add_component<ControlBindingsController>();
    const PlayerDataController* live = PlayerDataController::Instance.get();
    if (live == nullptr || !live->playerData) {
        return {};
    }
    const PlayerDataSerializeable& r = *live->playerData;
    return "save " + live->SavePath() + ": " + std::to_string(r.PlayerGold) + " gold, " +
           std::to_string(r.PlayerCash) + " cash, levels 1-" + std::to_string(r.LastUnlockedLevel) +
           " open";
}
