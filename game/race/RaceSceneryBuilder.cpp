#include "game/race/RaceSceneryBuilder.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/marks/SAICSkidmarks.h"
#include "game/race/RiderViewCamera.h"
#include "game/race/SceneLayers.h"
#include "game/race/SceneParts.h"
#include "game/scenery/CameraController.h"
#include "game/scenery/LayerCullingScript.h"
#include "game/scenery/MovingBird.h"
#include "game/scenery/QualityManager.h"
#include "game/scenery/RainSplashes.h"
#include "game/scenery/SkyLook.h"
#include "game/scenery/SnowController.h"
#include "game/scenery/SpeedFieldOfView.h"
#include "game/scenery/WeatherEffcetManager.h"
#include "packages/rain/RainMesh.h"

namespace RaceSceneryBuilder {
namespace {

using SceneParts::AddMesh;
using SceneParts::Make;

eng::GameObject& BuildSkidmarks(eng::World& world) {
    eng::GameObject& object = Make(world, "Skidmarks", nullptr, glm::vec3(0.0f), false);
    auto& mesh = AddMesh(object, eng::MeshShape::Custom, glm::vec3(1.0f),
                         eng::make_material("skidmarks", {0.0f, 0.0f, 0.0f, 1.0f}));
    mesh.cast_shadows = false;
    object.add_component<SAICSkidmarks>();
    return object;
}

// The rainy day's effects, switched on together: the rain hangs over the race camera, so
// it falls wherever the rider is, and its drops splash on the roofs round that camera.
eng::GameObject& BuildRain(eng::World& world, eng::GameObject& weather, eng::GameObject& camera) {
    eng::GameObject& day = Make(world, "RainyDay", &weather, glm::vec3(0.0f), false);
    eng::GameObject& rain = Make(world, "Rain", &day);
    AddMesh(rain, eng::MeshShape::Custom, glm::vec3(1.0f),
            eng::make_material("rain", {0.75f, 0.8f, 0.9f, 0.45f}))
        .cast_shadows = false;
    rain.add_component<pkg::RainMesh>();
    auto& follower = rain.add_component<SnowController>();
    follower.Camera = camera.get_component<eng::Camera>();
    follower.RainFallParticleSystem = rain;

    eng::GameObject& splashes = Make(world, "RainSplashes", &day);
    auto water = eng::make_material("rain_splash", {0.85f, 0.88f, 0.94f, 1.0f});
    water->emission = {0.22f, 0.23f, 0.25f, 0.0f}; // catches what light there is
    AddMesh(splashes, eng::MeshShape::Custom, glm::vec3(1.0f), water).cast_shadows = false;
    splashes.add_component<RainSplashes>().camera = camera.get_component<eng::Camera>();
    return day;
}

// Birds crossing the sky over the start. Each flies on a carrier that bobs around height 0
// (how the flight works); the bird itself rides 18 m above it.
eng::GameObject& BuildClearDay(eng::World& world, eng::GameObject& weather,
                               const LevelData::Level& opening) {
    eng::GameObject& clear = Make(world, "ClearDay", &weather, glm::vec3(0.0f), false);
    const auto feathers = eng::make_material("bird", {0.12f, 0.12f, 0.14f, 1.0f});
    const glm::vec3 start = opening.start.position;
    for (int i = 0; i < 3; ++i) {
        const float f = static_cast<float>(i);
        eng::GameObject& flight =
            Make(world, "BirdFlight", &clear,
                 start + glm::vec3(-40.0f - 6.0f * f, 0.0f, 25.0f + 9.0f * f));
        auto& bird = flight.add_component<MovingBird>();
        bird.horizontalSpeed = 0.05f + 0.01f * f; // 2.5 to 3.5 m/s at 50 steps a second
        bird.verticalSpeed = 0.8f + 0.3f * f;
        bird.amplitude = 1.0f + 0.5f * f;
        eng::GameObject& body = Make(world, "Bird", &flight);
        body.transform().set_local_position({0.0f, 18.0f + 3.0f * f, 0.0f});
        body.layer = SceneLayers::FarLife;
        AddMesh(body, eng::MeshShape::Box, {0.6f, 0.08f, 0.25f}, feathers).cast_shadows = false;
    }
    return clear;
}

eng::GameObject& BuildWeather(eng::World& world, const LevelData::Level& opening,
                              eng::GameObject& camera) {
    eng::GameObject& weather = Make(world, "WeatherEffcetManager", nullptr, glm::vec3(0.0f), false);
    auto& manager = weather.add_component<WeatherEffcetManager>();
    // A clear day keeps the sky the level manager drew from the level's skies.
    manager.rainyDaySkyBox = SceneParts::Sky("rain");
    manager.rainEffect = BuildRain(world, weather, camera);
    manager.clearDayEffect = BuildClearDay(world, weather, opening);
    manager.isRainMode = !opening.rain; // set: always clear
    return weather;
}

// The rider's view, shown by the camera switch in place of the chase camera.
eng::GameObject& BuildFrontView(eng::World& world) {
    eng::GameObject& view = Make(world, "FrontCamera", nullptr, glm::vec3(0.0f), false);
    auto& lens = view.add_component<eng::Camera>();
    lens.field_of_view = 70.0f;
    lens.near_clip = 0.1f;
    auto& widen = view.add_component<SpeedFieldOfView>();
    widen.camera = lens;
    widen.baseFieldOfView = lens.field_of_view;
    view.add_component<RiderViewCamera>();
    view.add_component<LayerCullingScript>();
    eng::GameObject& controller = Make(world, "CameraController", nullptr, glm::vec3(0.0f), false);
    controller.add_component<CameraController>().FrontCameraView = view;
    return controller;
}

} // namespace

std::vector<eng::GameObject*> Build(eng::World& world, const LevelData::Level& opening,
                                    eng::GameObject& camera) {
    eng::GameObject& quality = Make(world, "QualityManager", nullptr, glm::vec3(0.0f), false);
    quality.add_component<QualityManager>();
    quality.add_component<SkyLook>(); // each sky's light, fog and clouds
    camera.add_component<LayerCullingScript>();
    return {&BuildSkidmarks(world), &quality, &BuildWeather(world, opening, camera),
            &BuildFrontView(world)};
}

} // namespace RaceSceneryBuilder
