/*
 * Builds the opponents' side of a level in the scene: routes as rows of waypoints, the cars that
 * follow them, the brake zones and the intro cameras, all under one root. Routes are built first,
 * since each car is given the waypoints of the route it names. Cars and cameras are then added to
 * the Level's own lists in the order of the data. The data is taken as already checked, and
 * nothing here reports a problem.
 */
#include "game/race/LevelOpponentsBuilder.h"

#include "engine/core/World.h"
#include "game/marks/SAICBrakeZone.h"
#include "game/marks/SAICBrakeZonesContainer.h"
#include "game/marks/SAICWheelCollider.h"
#include "game/race/Level.h"
#include "game/race/SceneParts.h"
#include "game/scenery/LightsController.h"
#include "packages/aicar/AICarController.h"
#include "packages/aicar/AICarFactory.h"
#include "packages/carcontrol/WheelCollider.h"

#include <map>
#include <string>

namespace LevelOpponentsBuilder {
namespace {

using SceneParts::AddMesh;
using SceneParts::Make;

// The car's root stands this high over the ground: its wheels then just touch it.
constexpr float RideHeight = 0.6f;
// Drawn above the intro cameras' story camera (1) and below the ramp cameras (2).
constexpr float IntroCameraDepth = 1.5f;

using Waypoints = std::vector<eng::Handle<eng::Transform>>;

std::map<std::string, Waypoints> BuildRoutes(eng::World& world, eng::GameObject& root,
                                             const LevelData::Level& data) {
    std::map<std::string, Waypoints> routes;
    for (const LevelData::Route& route : data.routes) {
        eng::GameObject& holder = Make(world, "Route " + route.id, &root);
        // The entry is made before the loop, so a route without points is still found by its id
        // later. Two routes with the same id would run together into one list, which the level
        // file's rules refuse.
        Waypoints& points = routes[route.id];
        for (std::size_t i = 0; i < route.points.size(); ++i) {
            points.emplace_back(
                Make(world, "Waypoint " + std::to_string(i + 1), &holder, route.points[i])
                    .transform());
        }
    }
    return routes;
}

// Two red lamps at the back that the car's brake input switches.
void AddBrakeLights(eng::World& world, pkg::AICarController& car) {
    eng::GameObject& holder = Make(world, "BrakeLights", &car.game_object());
    // Being a child of the car, the holder moves with it; the offset is in the car's own space,
    // with the back towards -z.
    holder.transform().set_local_position({0.0f, 0.35f, -2.12f});
    auto& lights = holder.add_component<LightsController>();
    const auto red = eng::make_material("brake light", {1.0f, 0.05f, 0.05f, 1.0f});
    // One lamp on each side, 1.2 m apart, sharing the material made above.
    for (float side : {-0.6f, 0.6f}) {
        eng::GameObject& lamp = Make(world, "BrakeLight", &holder);
        lamp.transform().set_local_position({side, 0.0f, 0.0f});
        AddMesh(lamp, eng::MeshShape::Box, {0.35f, 0.15f, 0.05f}, red).cast_shadows = false;
        lights.Lights.emplace_back(lamp);
    }
}

pkg::AICarController& BuildCar(eng::World& world, eng::GameObject& root,
                               const LevelData::Opponent& data, const Waypoints& route) {
    pkg::AICarDef def;
    // The level gives the point on the ground, so a start at height 0 puts the car's root at 0.6.
    def.position = data.start.position + glm::vec3(0.0f, RideHeight, 0.0f);
    def.rotation = SceneParts::Heading(data.start.heading);
    def.parent = &root;
    def.maximumSpeed = data.max_speed;
    pkg::AICarController& car = pkg::BuildAICar(world, def);
    car.set_enabled(false); // the level starts its opponents one after another
    car.waypoints = route;
    eng::Transform& body = car.transform();
    // Only direct children are looked at, and a part needs both the tag and a renderer to be
    // painted; other parts keep the material they were built with.
    for (std::size_t i = 0; i < body.child_count(); ++i) {
        eng::GameObject& part = body.child(i).game_object();
        auto* paint = part.get_component<eng::MeshRenderer>();
        if (part.tag == "AICarCollider" && paint != nullptr) {
            paint->set_shared_material(eng::make_material("opponent paint", data.color));
        }
    }
    // Each wheel gets a helper that points back to its own car, so this has to wait until the car
    // and its wheels exist.
    for (pkg::WheelCollider* wheel :
         car.game_object().get_components_in_children<pkg::WheelCollider>(true)) {
        wheel->game_object().add_component<SAICWheelCollider>().carController = car;
    }
    AddBrakeLights(world, car);
    return car;
}

void BuildBrakeZones(eng::World& world, eng::GameObject& root, const LevelData::Level& data) {
    // A level without brake zones gets no container object at all.
    if (data.brake_zones.empty()) {
        return;
    }
    eng::GameObject& holder = Make(world, "BrakeZones", &root);
    auto& container = holder.add_component<SAICBrakeZonesContainer>();
    for (const LevelData::BrakeZone& zone : data.brake_zones) {
        eng::GameObject& object = Make(world, "BrakeZone", &holder, zone.box.position);
        object.transform().set_rotation(SceneParts::Heading(zone.heading));
        SceneParts::AddTriggerBox(object, zone.box.size);
        object.add_component<SAICBrakeZone>().targetSpeed = zone.target_speed;
        // The container lists the same objects that hang under it, in the order of the data.
        container.brakeZones.emplace_back(object);
    }
}

} // namespace

void Build(eng::World& world, eng::GameObject& root, const LevelData::Level& data, Level& level) {
    const std::map<std::string, Waypoints> routes = BuildRoutes(world, root, data);
    for (const LevelData::Opponent& opponent : data.opponents) {
        // at() throws on an unknown route, so every opponent must name a route of this level; the
        // file's rules see to that before a level gets here.
        level.smartCarList.emplace_back(BuildCar(world, root, opponent, routes.at(opponent.route)));
    }
    BuildBrakeZones(world, root, data);
    for (std::size_t i = 0; i < data.intro_cameras.size(); ++i) {
        const LevelData::StoryCamera& shot = data.intro_cameras[i];
        eng::GameObject& camera =
            Make(world, "IntroCamera " + std::to_string(i + 1), &root, shot.position, false);
        // Turned only after Make has put the camera at its position, since the direction to look
        // in depends on where it stands.
        camera.transform().look_at(shot.look_at);
        SceneParts::AddShotCamera(camera, IntroCameraDepth);
        level.CamerasList.emplace_back(camera);
    }
}

} // namespace LevelOpponentsBuilder
