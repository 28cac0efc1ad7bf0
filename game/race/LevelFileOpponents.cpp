/*
 * Reads routes, opponents, brake zones and intro cameras into a level. A value that cannot be read
 * gets a fallback, so reading goes on and later problems are noted too. Routes come first, because
 * each opponent's route is looked up among the ids gathered from them. The closing camera rule
 * looks at the level's story camera and free ride flag, so the caller must have set both before
 * calling Read.
 */
#include "game/race/LevelFileOpponents.h"

#include <set>

namespace LevelFileOpponents {
namespace {

using TomlReader::Section;

LevelData::StoryCamera ReadShot(Section& s) {
    LevelData::StoryCamera shot;
    shot.position = s.Vec3("position", true, -WorldLimit, WorldLimit).value_or(glm::vec3(0));
    shot.look_at = s.Vec3("look_at", true, -WorldLimit, WorldLimit).value_or(glm::vec3(0));
    return shot;
}

} // namespace

void Read(Section& root, TomlReader::Document& doc, LevelData::Level& level) {
    std::set<std::string> ids;
    root.EachTable("route", [&](Section& s) {
        LevelData::Route route;
        route.id = s.Id("id", true).value_or("");
        // An empty id stands for one that was missing or unreadable; skipping it keeps two such
        // routes from being called duplicates of each other.
        if (!route.id.empty() && !ids.insert(route.id).second) {
            s.ErrorAt("id", "a second route with the id \"" + route.id + "\"");
        }
        route.points = s.Vec3List("points", true, 2, -WorldLimit, WorldLimit)
                           .value_or(std::vector<glm::vec3>{});
        level.routes.push_back(std::move(route));
    });
    root.EachTable("opponent", [&](Section& s) {
        LevelData::Opponent car;
        car.route = s.Id("route", true).value_or("");
        if (!car.route.empty() && !ids.count(car.route)) {
            s.ErrorAt("route", "\"route\" names the route \"" + car.route +
                                   "\", which this level does not have; add it as [[route]]");
        }
        car.start.position =
            s.Vec3("position", true, -WorldLimit, WorldLimit).value_or(glm::vec3(0));
        car.start.heading = s.Number("heading", false, -360.0f, 360.0f).value_or(0.0f);
        car.max_speed = s.Number("max_speed", false, 10.0f, 200.0f).value_or(100.0f);
        // Without a colour the car keeps the one a new Opponent starts with.
        car.color = s.Color("color", false).value_or(car.color);
        level.opponents.push_back(car);
    });
    root.EachTable("brake_zone", [&](Section& s) {
        LevelData::BrakeZone zone;
        zone.box.position =
            s.Vec3("position", true, -WorldLimit, WorldLimit).value_or(glm::vec3(0));
        zone.box.size = s.Vec3("size", true, 0.1f, SizeLimit).value_or(glm::vec3(1));
        zone.heading = s.Number("heading", false, -360.0f, 360.0f).value_or(0.0f);
        zone.target_speed = s.Number("target_speed", false, 5.0f, 200.0f).value_or(50.0f);
        level.brake_zones.push_back(zone);
    });
    root.EachTable("intro_camera", [&](Section& s) { level.intro_cameras.push_back(ReadShot(s)); });
    // A free ride is let through because LevelFileRules refuses its intro cameras with a message
    // of its own.
    if (!level.intro_cameras.empty() && !level.story_camera && !level.free_ride) {
        doc.Error(root.PlaceOf("intro_camera"),
                  "intro cameras show while the race waits for the mission panel, which only a "
                  "level with a story camera does: add \"camera\" to [mission]");
    }
}

} // namespace LevelFileOpponents
