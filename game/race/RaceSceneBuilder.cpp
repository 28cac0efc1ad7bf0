#include "game/race/RaceSceneBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsScript.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerOptionsController.h"
#include "game/race/CheckPointController.h"
#include "game/race/CycleFallTrigger.h"
#include "game/race/FinishCamera.h"
#include "game/race/GhostRecorder.h"
#include "game/race/GhostRider.h"
#include "game/race/GuideArrowMesh.h"
#include "game/race/Helper.h"
#include "game/race/Level.h"
#include "game/race/LevelBuilder.h"
#include "game/race/LevelLibrary.h"
#include "game/race/LevelsManager.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceEndBrake.h"
#include "game/race/RaceHudBuilder.h"
#include "game/race/RaceSceneryBuilder.h"
#include "game/race/RaceScenes.h"
#include "game/race/SceneParts.h"
#include "game/rider/pedalControls.h"
#include "game/scenery/BicycleDust.h"
#include "game/scenery/SpeedFieldOfView.h"
#include "game/scenery/WindStreaks.h"
#include "packages/bicycle/BicycleFactory.h"
#include "packages/bicycle/BicycleTuning.h"
#include "packages/bicycle/CameraSwitcher.h"
#include "packages/cameras/FollowTarget.h"
#include "packages/cameras/LandingShake.h"
#include "packages/cameras/SmoothLookAt.h"

#include <string>
#include <vector>

namespace RaceSceneBuilder {
namespace {

using SceneParts::Make;

// The level the scene opens with, as the level manager will choose it.
const LevelData::Level* OpeningLevel(const LevelLibrary& levels) {
    if (MConstants::CurrentGameMode == MConstants::GAME_MODES::FREE) {
        return levels.FreeRide();
    }
    return levels.Numbered(MConstants::CurrentLevelNumber);
}

// The next ring green and the arrow yellow; with the colour-blind option, cyan and orange,
// which stay apart from each other and from the white rings for every common kind.
glm::vec4 NextRingColour() {
    return PlayerOptionsController::Current().colour_blind ? glm::vec4(0.0f, 0.8f, 1.0f, 0.8f)
                                                           : glm::vec4(0.15f, 0.95f, 0.3f, 0.7f);
}
glm::vec4 ArrowColour() {
    return PlayerOptionsController::Current().colour_blind ? glm::vec4(1.0f, 0.45f, 0.0f, 1.0f)
                                                           : glm::vec4(1.0f, 0.85f, 0.1f, 1.0f);
}

// A particle effect under `parent`, `at` in its frame, that shows only when played.
eng::ParticleSystem& Effect(eng::World& world, eng::GameObject& parent, const char* name,
                            glm::vec3 at, glm::vec4 colour, float size, float rate) {
    eng::GameObject& holder = Make(world, name, &parent);
    holder.transform().set_local_position(at);
    auto& effect = holder.add_component<eng::ParticleSystem>();
    effect.duration = 0.6f;
    effect.start_lifetime = 0.6f;
    effect.start_speed = 1.5f;
    effect.start_size = size;
    effect.start_color = colour;
    effect.emission_rate = rate;
    effect.burst_count = 0;
    effect.max_particles = 60;
    return effect;
}

// Dust at landings and skids, and the wheels' spray in rain.
void AddDust(eng::World& world, eng::GameObject& bicycle) {
    const glm::vec4 dust{0.62f, 0.56f, 0.46f, 0.6f};
    auto& dusty = bicycle.add_component<BicycleDust>();
    dusty.landingDust =
        Effect(world, bicycle, "LandingDust", {0.0f, -0.4f, 0.0f}, dust, 0.3f, 0.0f);
    dusty.skidDust = Effect(world, bicycle, "SkidDust", {0.0f, -0.4f, -0.5f}, dust, 0.22f, 30.0f);
    dusty.rainSpray = Effect(world, bicycle, "RainSpray", {0.0f, -0.3f, -0.6f},
                             {0.8f, 0.86f, 0.95f, 0.5f}, 0.12f, 40.0f);
}

// Streaks of wind let go ahead of and around the chase camera at speed.
void AddWindStreaks(eng::World& world, eng::GameObject& camera) {
    auto& effect = Effect(world, camera, "WindStreaks", {0.0f, 0.3f, 4.0f},
                          {0.92f, 0.95f, 1.0f, 0.35f}, 0.05f, 0.0f);
    effect.start_speed = 2.5f;
    effect.start_lifetime = 0.5f;
    camera.add_component<WindStreaks>().streaks = effect;
}

// A bicycle template with the game's parts: the pedal crank, the fall trigger and the
// guide arrow above the rider.
eng::GameObject& BicycleTemplate(eng::World& world, int vehicle) {
    pkg::BicycleDef def;
    def.vehicleNumber = vehicle;
    def.active = false;
    const pkg::BicycleParts parts = pkg::BuildBicycle(world, def);
    auto& pedals = parts.pedals->add_component<pedalControls>();
    pedals.pedalLeft = parts.pedalLeft;
    pedals.pedalRight = parts.pedalRight;
    pedals.CoM = parts.com->transform();
    pedals.veloMan = parts.rider->transform();
    parts.root->add_component<CycleFallTrigger>();
    AddDust(world, *parts.root);
    eng::GameObject& arrow = Make(world, "GuideArrow", parts.root, glm::vec3(0.0f, 2.2f, 0.0f));
    arrow.add_component<Helper>().DistanceToHide = 6.0f;
    eng::GameObject& mesh = Make(world, "ArrowMesh", &arrow, glm::vec3(0.0f, 2.2f, 0.0f));
    // Partly self-lit, so it keeps its colour on a dark night and on the shaded side.
    auto material = eng::make_material("arrow", ArrowColour());
    material->emission = ArrowColour() * 0.55f;
    auto& shape = SceneParts::AddMesh(mesh, eng::MeshShape::Custom, glm::vec3(1.0f), material);
    shape.mesh = GuideArrowMesh::Build();
    shape.cast_shadows = false;
    // Nose up: the chase camera, a little below it, sees its whole outline with the tip
    // upwards on the screen, which reads as "on ahead" (nose down would read as "down").
    mesh.transform().set_local_rotation(glm::angleAxis(glm::radians(-35.0f), glm::vec3(1, 0, 0)));
    return *parts.root;
}

LevelsManager& BuildLevels(eng::World& world, const LevelLibrary& levels,
                           const LevelData::Level* opening) {
    eng::GameObject& holder = Make(world, "LevelsManager", nullptr, glm::vec3(0.0f), false);
    auto& manager = holder.add_component<LevelsManager>();
    manager.greenCheckPointMaterial = eng::make_material("checkpoint_next", NextRingColour());
    const auto waiting = eng::make_material("checkpoint", {0.95f, 0.95f, 0.95f, 0.35f});
    manager.Levels.resize(static_cast<std::size_t>(levels.HighestNumber()));
    // Only the level ridden is built: the scene is loaded again for every race, and a level
    // nobody rides would cost its objects at every frame of the others.
    if (opening != nullptr && opening->free_ride) {
        const LevelBuilder::Built built = LevelBuilder::Build(world, *opening, waiting);
        manager.freeModeLevel = built.root;
        manager.freeModeSpawnPoint = built.start;
    } else if (opening != nullptr) {
        const LevelBuilder::Built built = LevelBuilder::Build(world, *opening, waiting);
        manager.Levels[static_cast<std::size_t>(opening->number) - 1] = built.level;
    }
    // The skies and laps are the scene's; they follow the level it opens with.
    if (opening != nullptr) {
        for (const std::string& sky : opening->skies) {
            manager.skyMats.push_back(SceneParts::Sky(sky));
        }
        if (opening->laps) {
            manager.currentLevelsNumbersOfLaps = opening->laps->count;
        }
    }
    return manager;
}

// The chase camera: its rig (built inactive) and the camera object on it.
struct ChaseCamera {
    eng::GameObject* rig = nullptr;
    eng::GameObject* camera = nullptr;
};

PlayerSpawner& BuildSpawner(eng::World& world, ChaseCamera& chase) {
    eng::GameObject& holder = Make(world, "PlayerSpawner", nullptr, glm::vec3(0.0f), false);
    auto& spawner = holder.add_component<PlayerSpawner>();
    holder.add_component<RaceEndBrake>();
    for (int vehicle = 1; vehicle <= static_cast<int>(DefaultGameData::Cars.size()); ++vehicle) {
        spawner.selectableVehicles.push_back(BicycleTemplate(world, vehicle));
    }
    // The chase rig follows the bicycle even while the camera switch shows the rider's view
    // instead of its camera, so the rain that hangs over that camera stays with the rider.
    eng::GameObject& rig = Make(world, "MainCameraRig", nullptr, glm::vec3(0, 3, -6), false);
    auto& follower = rig.add_component<pkg::FollowTarget>();
    follower.set_enabled(false);
    spawner.PlayerFollower = follower;
    eng::GameObject& camera = Make(world, "MainCamera", &rig, glm::vec3(0, 3, -6));
    auto& lens = camera.add_component<eng::Camera>();
    camera.add_component<SpeedFieldOfView>().camera = lens; // wider with speed
    AddWindStreaks(world, camera);
    // A jolt on hard landings, unless the player switched it off.
    camera.add_component<pkg::LandingShake>().set_enabled(
        PlayerOptionsController::Current().camera_shake);
    auto& switcher = Make(world, "CameraSwitcher", &holder).add_component<pkg::CameraSwitcher>();
    switcher.backCamera = camera;
    spawner.camSwitch = switcher;
    chase = {&rig, &camera};
    return spawner;
}

// The finish shot, above every other shot: it takes the screen when the rider wins.
eng::GameObject& BuildFinishCamera(eng::World& world) {
    eng::GameObject& shot = Make(world, "FinishCamera", nullptr, glm::vec3(0.0f), false);
    eng::Camera& lens = SceneParts::AddShotCamera(shot, 3.0f);
    lens.set_enabled(false);
    auto& finish = shot.add_component<FinishCamera>();
    finish.camera = lens;
    finish.look = shot.add_component<pkg::SmoothLookAt>();
    return shot;
}

// The ghost: the recorder of this race and a see-through rider of the best one, a few
// pale shapes in the bicycle's proportions with a crank that turns.
void BuildGhost(eng::World& world) {
    eng::GameObject& holder = Make(world, "Ghost", nullptr, glm::vec3(0.0f), false);
    holder.add_component<GhostRecorder>();
    auto& rider = holder.add_component<GhostRider>();
    eng::GameObject& figure = Make(world, "GhostFigure", &holder, glm::vec3(0.0f), false);
    rider.figure = figure;
    const pkg::BicycleTuning& size = pkg::BicycleTuning::current();
    const float axle = size.wheel_radius - size.centre_of_mass_height;
    const float half_base = size.wheelbase * 0.5f;
    const auto look = eng::make_material("ghost", {0.75f, 0.9f, 1.0f, 0.35f});
    const auto part = [&](const char* name, glm::vec3 at, eng::MeshShape shape, glm::vec3 extent,
                          eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& piece = Make(world, name, parent ? parent : &figure, at);
        SceneParts::AddMesh(piece, shape, extent, look).cast_shadows = false;
        return piece;
    };
    const glm::quat sideways = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    for (const float z : {half_base, -half_base}) {
        part(z > 0 ? "FrontWheel" : "RearWheel", {0.0f, axle, z}, eng::MeshShape::Cylinder,
             {2.0f * size.wheel_radius, 0.05f, 0.0f}, nullptr)
            .transform()
            .set_local_rotation(sideways);
    }
    part("Frame", {0.0f, axle + 0.25f, 0.0f}, eng::MeshShape::Box,
         {0.06f, 0.06f, size.wheelbase * 0.8f}, nullptr);
    eng::GameObject& crank = Make(world, "Crank", &figure, {0.0f, axle + 0.02f, 0.0f});
    rider.crank = crank.transform();
    part("CrankArm", {0.0f, 0.0f, 0.0f}, eng::MeshShape::Box, {0.3f, 0.04f, 0.34f}, &crank);
    part("Body", {0.0f, axle + 1.0f, -0.1f}, eng::MeshShape::Capsule, {0.3f, 0.9f, 0.0f}, nullptr);
    part("Head", {0.0f, axle + 1.6f, 0.05f}, eng::MeshShape::Sphere, {0.26f, 0.0f, 0.0f}, nullptr);
    holder.set_active(true);
}

} // namespace

void Build(eng::World& world, const LevelLibrary& levels) {
    const LevelData::Level* opening = OpeningLevel(levels);
    if (opening == nullptr) {
        // The level is refused, not ridden: back to the menu, which goes on as before.
        world.log().error(MConstants::CurrentGameMode == MConstants::GAME_MODES::FREE
                              ? std::string("race scene: the free ride level is not available")
                              : "race scene: level " +
                                    std::to_string(MConstants::CurrentLevelNumber) +
                                    " is not available (its file is missing or was refused)");
        if (world.scenes().has(RaceScenes::MenuScene)) {
            world.scenes().load(RaceScenes::MenuScene);
        }
        return;
    }
    eng::GameObject& ads = Make(world, "AdsManager", nullptr);
    ads.add_component<AdsManager>();
    // The relay normally comes from the menu scene and survives loads; one race scene
    // started on its own brings its own, and never a second one.
    if (!AnalyticsScript::instance) {
        Make(world, "AnalyticsScript", nullptr).add_component<AnalyticsScript>();
    }
    eng::GameObject& registry =
        Make(world, "CheckPointController", nullptr, glm::vec3(0.0f), false);
    auto& pick = registry.add_component<eng::AudioSource>();
    pick.clip = "checkpoint_pick";
    pick.play_on_awake = false;
    registry.add_component<CheckPointController>().pickAudioSource = pick;
    registry.set_active(true);

    LevelsManager& manager = BuildLevels(world, levels, opening);
    ChaseCamera chase;
    PlayerSpawner& spawner = BuildSpawner(world, chase);
    const std::vector<eng::GameObject*> scenery =
        RaceSceneryBuilder::Build(world, *opening, *chase.camera);
    const RaceHudBuilder::Built hud =
        RaceHudBuilder::Build(world, opening ? opening->story.c_str() : "", spawner);
    spawner.PauseMenu = hud.pausePanel;
    spawner.resetBtn = hud.resetButton;

    // The level manager wakes first: it picks the level before anything else starts.
    manager.game_object().set_active(true);
    for (eng::GameObject* part : scenery) {
        part->set_active(true);
    }
    hud.canvas->set_active(true);
    chase.rig->set_active(true);
    BuildFinishCamera(world).set_active(true);
    spawner.game_object().set_active(true);
    BuildGhost(world);
}

void Register(eng::World& world, std::shared_ptr<const LevelLibrary> levels) {
    world.scenes().add(SceneName, [levels](eng::World& w) { Build(w, *levels); });
}

} // namespace RaceSceneBuilder
