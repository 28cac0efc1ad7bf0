/*
 * Turns a level's data into a tree of objects under one inactive root, and returns that root with
 * its start point and, outside a free ride, its Level component. Free helpers make the solid
 * pieces and derive figures from the data; the Builder adds the gameplay parts and hands them
 * references to one another. Checkpoints need a fixed order: objects first, then links by id, then
 * the lap chain, which replaces the last link. Children are placed by world positions, so a part
 * at its parent's spot is given the same position again.
 */
#include "game/race/LevelBuilder.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/city/CityDistrict.h"
#include "game/city/RoofFurniture.h"
#include "game/race/CheckPoint.h"
#include "game/race/ExplosionController.h"
#include "game/race/FallReset.h"
#include "game/race/FinishLineController.h"
#include "game/race/FinishPointMechanism.h"
#include "game/race/HealthKit.h"
#include "game/race/LapCheckPoints.h"
#include "game/race/Level.h"
#include "game/race/LevelEvents.h"
#include "game/race/LevelOpponentsBuilder.h"
#include "game/race/RaceTags.h"
#include "game/race/RampController.h"
#include "game/race/RampTrigger.h"
#include "game/race/SceneLayers.h"
#include "game/race/SceneParts.h"
#include "game/scenery/QualityManager.h"
#include "packages/cameras/SmoothLookAt.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace LevelBuilder {
namespace {

using SceneParts::AddMesh;
using SceneParts::Make;

// Metres past the lap line of the spot a reset after a counted lap puts the rider on.
constexpr float LapTargetAhead = 3.0f;

// A ramp's solid surface: a thin box along the slope, since the physics has no wedge.
void AddRampSurface(eng::World& world, eng::GameObject& ramp, const LevelData::Piece& piece) {
    const float height = piece.size.y;
    const float length = piece.size.z;
    // The angle comes from rise over run: a ramp 3 m high and 4 m long slopes about 36.9 degrees.
    const float slope = std::atan2(height, length);
    const float thickness = 0.2f;
    eng::GameObject& surface = Make(world, "RampSurface", &ramp);
    // The wedge's origin is its centre; the slope runs from its low front to its high back.
    surface.transform().set_local_position({0.0f, -thickness * 0.5f * std::cos(slope), 0.0f});
    // The angle is negative because a positive turn about x would lower the +z end. With -slope
    // the box's z axis points along (0, sin(slope), cos(slope)), up towards the high back.
    surface.transform().set_local_rotation(glm::angleAxis(-slope, glm::vec3(1.0f, 0.0f, 0.0f)));
    auto& box = surface.add_component<eng::BoxCollider>();
    // The box covers the slanted length, not the ground length: for a rise of 3 m over 4 m it is 5
    // m long.
    box.set_size({piece.size.x, thickness, std::sqrt(height * height + length * length)});
}

void BuildPiece(eng::World& world, eng::GameObject& parent, const LevelData::Piece& piece) {
    // Indexed by the piece's Kind, so the order here must match the enum's. The same names also
    // label the plain pieces' materials.
    static const char* names[] = {"Box", "Ramp", "Deck"};
    eng::GameObject& object =
        Make(world, names[static_cast<int>(piece.kind)], &parent, piece.position);
    object.transform().set_rotation(SceneParts::Euler(piece.rotation));
    const bool ramp = piece.kind == LevelData::Piece::Kind::Ramp;
    // Tested by the longest side, so a thin but long box stays off the small-prop layer. Decks and
    // ramps stay off it whatever their size.
    if (piece.kind == LevelData::Piece::Kind::Box &&
        std::max({piece.size.x, piece.size.y, piece.size.z}) <= SceneLayers::SmallPropSize) {
        object.layer = SceneLayers::SmallProps;
    }
    // Furniture replaces just the plain mesh. The collider further down is added either way, so
    // the piece stays solid at its full size.
    if (!piece.furniture.empty()) {
        RoofFurniture::Build(world, object, piece.furniture, piece.size, piece.color);
    } else {
        auto material = eng::make_material(names[static_cast<int>(piece.kind)], piece.color);
        material->wet = 1.0f; // decks, ramps and boxes stand in the rain
        AddMesh(object, ramp ? eng::MeshShape::Ramp : eng::MeshShape::Box, piece.size, material);
    }
    // A ramp gets no box of its own size, since that would stand as a wall at its low front; its
    // sloped surface is the solid part.
    if (ramp) {
        AddRampSurface(world, object, piece);
    } else {
        object.add_component<eng::BoxCollider>().set_size(piece.size);
    }
}

// The lowest point of the level's decks (of any solid piece when it has no deck): below it
// the rider has left the roofs.
float LowestDeck(const LevelData::Level& data) {
    // Decided once, before the loop: as soon as there is one deck, ramps and boxes no longer
    // count, however low they reach.
    const bool decks = std::any_of(data.pieces.begin(), data.pieces.end(), [](const auto& p) {
        return p.kind == LevelData::Piece::Kind::Deck;
    });
    float lowest = 0.0f;
    bool found = false;
    for (const LevelData::Piece& piece : data.pieces) {
        if (decks && piece.kind != LevelData::Piece::Kind::Deck) {
            continue;
        }
        // The deepest corner of the turned box.
        const glm::mat3 turn = glm::mat3_cast(SceneParts::Euler(piece.rotation));
        const glm::vec3 half = piece.size * 0.5f;
        // Adds up how far each half side reaches downwards. Half sides (2, 0.5, 4) tilted 30
        // degrees about x give 0 + 0.433 + 2 = 2.433 m below the centre; untilted, it is just the
        // 0.5.
        const float depth = std::abs(turn[0].y) * half.x + std::abs(turn[1].y) * half.y +
                            std::abs(turn[2].y) * half.z;
        const float bottom = piece.position.y - depth;
        // The first bottom replaces the starting 0 outright. Taking the minimum with 0 would put
        // the limit at 0 for a level that lies wholly above it, far below its roofs.
        lowest = found ? std::min(lowest, bottom) : bottom;
        found = true;
    }
    // With no pieces at all, the limit is 1 m under the start point.
    return found ? lowest : data.start.position.y - 1.0f;
}

eng::GameObject& Spot(eng::World& world, eng::GameObject& parent, const char* name,
                      const LevelData::Spot& spot) {
    eng::GameObject& object = Make(world, name, &parent, spot.position);
    object.transform().set_rotation(SceneParts::Heading(spot.heading));
    return object;
}

void AddVolume(eng::GameObject& object, const LevelData::Volume& volume) {
    // A volume with a size is a box and its radius is ignored; without one it is a ball of that
    // radius. Either way it is a trigger, so the rider passes through.
    if (volume.size) {
        SceneParts::AddTriggerBox(object, *volume.size);
        return;
    }
    auto& sphere = object.add_component<eng::SphereCollider>();
    sphere.set_radius(volume.radius);
    sphere.set_trigger(true);
}

// What the city needs to know of a level: its pieces, the way through it and its look.
CitySite CitySiteOf(const LevelData::Level& level) {
    CitySite site;
    for (const LevelData::Piece& piece : level.pieces) {
        CitySite::Footprint f;
        f.shape = piece.kind == LevelData::Piece::Kind::Deck   ? CitySite::Footprint::Shape::Deck
                  : piece.kind == LevelData::Piece::Kind::Ramp ? CitySite::Footprint::Shape::Ramp
                                                               : CitySite::Footprint::Shape::Box;
        f.centre = piece.position;
        f.size = piece.size;
        // The footprint carries the yaw alone. `upright` tells whether that describes the piece
        // fully, allowing 0.01 degrees of tilt about x and z.
        f.yaw_degrees = piece.rotation.y;
        f.upright = std::abs(piece.rotation.x) < 0.01f && std::abs(piece.rotation.z) < 0.01f;
        f.color = piece.color;
        site.pieces.push_back(f);
    }
    // The route is the start, the checkpoints in the order the data lists them, then the finish if
    // there is one. It does not follow the checkpoints' `next` links.
    site.route.push_back(level.start.position);
    for (const LevelData::Checkpoint& point : level.checkpoints) {
        site.route.push_back(point.volume.position);
    }
    if (level.finish) {
        site.route.push_back(level.finish->volume.position);
    }
    site.style = level.city.style;
    site.height = level.city.height;
    // A seed in the data wins. Otherwise it comes from the level number, so a level gets the same
    // seed on each build: level 3 gives 3 * 7919 + 17 = 23774.
    site.seed = static_cast<std::uint32_t>(level.city.seed.value_or(level.number * 7919 + 17));
    return site;
}

// Carries what the build steps share. It keeps references to the world and the data, so both must
// outlive it, and it gathers its result in built_, so one builder is meant for one Build call.
class Builder {
public:
    Builder(eng::World& world, const LevelData::Level& data, const eng::MaterialRef& checkpoint)
        : world_(world), data_(data), checkpoint_(checkpoint) {}

    Built Build() {
        const std::string name =
            data_.free_ride ? "FreeRideLevel" : "Level " + std::to_string(data_.number);
        // Made inactive and left so: the fields set after each add_component below are then in
        // place before the level is switched on. The caller activates the root.
        eng::GameObject& root = Make(world_, name, nullptr, glm::vec3(0.0f), false);
        built_.root = &root;
        built_.start = &Spot(world_, root, "StartPoint", data_.start);
        for (const LevelData::Piece& piece : data_.pieces) {
            BuildPiece(world_, root, piece);
        }
        auto& city = Make(world_, "District", &root).add_component<CityDistrict>();
        city.site = CitySiteOf(data_);
        city.quality = QualityManager::quality;
        BuildCheckpoints(root);
        for (const LevelData::HealthKit& kit : data_.health_kits) {
            BuildHealthKit(root, kit);
        }
        for (const LevelData::RampCamera& ramp : data_.ramps) {
            BuildRampCamera(root, ramp);
        }
        for (const LevelData::Box& zone : data_.fall_zones) {
            eng::GameObject& fall = Make(world_, "FallZone", &root, zone.position);
            fall.tag = std::string(RaceTags::Fall);
            SceneParts::AddTriggerBox(fall, zone.size);
        }
        if (data_.laps) {
            BuildLaps(root, *data_.laps);
        }
        root.add_component<FallReset>().belowHeight = LowestDeck(data_);
        // A free ride still has its checkpoints, kits and fall limit, but no mission, opponents or
        // story camera, and built_.level keeps its initial value.
        if (!data_.free_ride) {
            AddLevel(root);
        }
        return built_;
    }

private:
    void AddLevel(eng::GameObject& root) {
        Level& level = root.add_component<Level>();
        level.LastKnownPosition = built_.start;
        // A Race mission sets neither flag and Survival sets both, as it also runs against the
        // clock. Any other mission is timed but not survival.
        level.isTimedMission = data_.mission != LevelData::Mission::Race;
        level.isSurvivalMission = data_.mission == LevelData::Mission::Survival;
        level.time = data_.time;
        if (data_.story_camera) {
            eng::GameObject& camera =
                Make(world_, "StoryCamera", &root, data_.story_camera->position, false);
            camera.transform().look_at(data_.story_camera->look_at);
            SceneParts::AddShotCamera(camera, 1.0f);
            level.storyCamera = camera;
        }
        LevelOpponentsBuilder::Build(world_, root, data_, level);
        root.add_component<LevelEvents>();
        built_.level = &level;
    }

    eng::GameObject& BuildPoint(eng::GameObject& root, const LevelData::Checkpoint& point) {
        // The id "finish" is reserved: it alone marks the point as the finish, and
        // BuildCheckpoints files the finish under the same key.
        const bool finish = point.id == "finish";
        eng::GameObject& object = Make(world_, finish ? "Finish" : "Checkpoint " + point.id, &root,
                                       point.volume.position);
        AddVolume(object, point.volume);
        if (point.volume.size) {
            // A box checkpoint is drawn as its box.
            AddMesh(object, eng::MeshShape::Box, *point.volume.size, checkpoint_).cast_shadows =
                false;
        } else {
            BuildRing(object, point);
        }
        // Made after BuildRing has turned the checkpoint. As a child it would be swung round with
        // its parent if it were placed first.
        eng::GameObject& target = Spot(world_, object, "Target", point.target);
        auto& checkpoint = object.add_component<CheckPoint>();
        checkpoint.target = target;
        checkpoint.isFinishPoint = finish;
        return object;
    }

    // A ball checkpoint is drawn as a ring round the edge of its ball, standing across the
    // way on to the next one: a ring of short bars, open in the middle so the way on shows.
    void BuildRing(eng::GameObject& object, const LevelData::Checkpoint& point) {
        constexpr int Bars = 24;
        constexpr float Tube = 0.3f;
        const glm::quat facing = SceneParts::Heading(point.target.heading);
        // Turned before the bars are added, for they are placed in world space and a later turn
        // would move them. The turn leaves the trigger alone, since it is a ball.
        object.transform().set_rotation(facing);
        const float radius = point.volume.radius;
        // A little longer than the arc each covers, so the bars meet without gaps.
        const float bar = glm::two_pi<float>() * radius / static_cast<float>(Bars) * 1.08f;
        for (int i = 0; i < Bars; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(Bars);
            const glm::vec3 local{radius * std::cos(a), radius * std::sin(a), 0.0f};
            eng::GameObject& piece =
                Make(world_, "Ring", &object, point.volume.position + facing * local);
            // The extra quarter turn lays each bar along the circle instead of pointing outwards.
            // Bar 6 of 24 sits at 90 degrees, the top of the ring, and is turned 180 degrees, so
            // it lies level. At radius 3 m each bar is about 0.85 m long for an arc of 0.79 m.
            piece.transform().set_rotation(
                facing * glm::angleAxis(a + glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)));
            AddMesh(piece, eng::MeshShape::Box, {bar, Tube, Tube}, checkpoint_).cast_shadows =
                false;
        }
    }

    void BuildCheckpoints(eng::GameObject& root) {
        // Finds checkpoint objects by id for the linking below. Ids must be unique, as a repeated
        // one would replace the earlier object here.
        std::map<std::string, eng::GameObject*> objects;
        if (data_.finish) {
            eng::GameObject& finish = BuildPoint(root, *data_.finish);
            // The flag the missions speak of, in sight from the start; it is also what
            // the finish shows once reached.
            finish.get_component<CheckPoint>()->nextPoint = &BuildFinishFlag(root, *data_.finish);
            objects["finish"] = &finish;
        }
        for (const LevelData::Checkpoint& point : data_.checkpoints) {
            objects[point.id] = &BuildPoint(root, point);
        }
        // A second pass, because a checkpoint may lead to one listed after it, which did not exist
        // yet during the first.
        for (const LevelData::Checkpoint& point : data_.checkpoints) {
            const auto next = objects.find(point.next);
            // A `next` that names no object gives a null link, which marks the end of the chain.
            objects[point.id]->get_component<CheckPoint>()->nextPoint =
                next != objects.end() ? next->second : nullptr;
        }
        // Must follow the linking above, as it overwrites the last checkpoint's null link with the
        // lap target. A level with a finish does not get a lap chain.
        if (data_.laps && !data_.finish && !data_.checkpoints.empty()) {
            BuildLapChain(root, objects);
        }
        // The first checkpoint is live from the start; a level of a finish alone starts
        // with the finish live.
        const std::string first =
            data_.checkpoints.empty() ? "finish" : data_.checkpoints.front().id;
        // The first in the list is the one that starts live, so the data must list it first. A
        // level with neither checkpoints nor a finish finds nothing here and starts with none
        // live.
        if (auto found = objects.find(first); found != objects.end()) {
            found->second->get_component<CheckPoint>()->isStartPoint = true;
        }
    }

    // A chequered flag on a pole beside the finish ring, its cloth flying away from the ring.
    eng::GameObject& BuildFinishFlag(eng::GameObject& root, const LevelData::Checkpoint& finish) {
        const glm::vec3 at = finish.volume.position;
        // How far the finish stretches sideways: half the longer ground side of a box, or the
        // ball's radius. A ball of 3 m puts the pole 3.6 m from its centre.
        const float reach = finish.volume.size
                                ? std::max(finish.volume.size->x, finish.volume.size->z) * 0.5f
                                : finish.volume.radius;
        const glm::quat facing = SceneParts::Heading(finish.target.heading);
        const glm::vec3 side = facing * glm::vec3(1.0f, 0.0f, 0.0f);
        // Checkpoints float 1.5 m over the roof they stand on.
        const glm::vec3 foot = at + side * (reach + 0.6f) - glm::vec3(0.0f, 1.5f, 0.0f);
        eng::GameObject& flag = Make(world_, "FinishFlag", &root, foot);
        // The flag is turned before it has children, so the pole and cloth keep the world
        // positions they are given next.
        flag.transform().set_rotation(facing);
        const auto white = eng::make_material("finish_flag", {0.95f, 0.95f, 0.95f, 1.0f});
        const auto black = eng::make_material("finish_flag_dark", {0.08f, 0.08f, 0.08f, 1.0f});
        constexpr float Pole = 4.0f;
        constexpr float Square = 0.3f;
        eng::GameObject& pole = Make(world_, "Pole", &flag, foot + glm::vec3(0, Pole * 0.5f, 0));
        AddMesh(pole, eng::MeshShape::Cylinder, {0.12f, Pole, 0.12f}, white);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                // Square centres measured from the pole's foot: the first column is 0.15 + 0.06 =
                // 0.21 m out, so the cloth begins 0.06 m from the pole's axis. The top row is
                // centred at 3.85 m, level with the pole's top at its upper edge. Positive x is
                // the side on which the pole stands, hence away from the ring.
                const glm::vec3 local{(static_cast<float>(column) + 0.5f) * Square + 0.06f,
                                      Pole - (static_cast<float>(row) + 0.5f) * Square, 0.0f};
                eng::GameObject& cloth = Make(world_, "Cloth", &flag, foot + facing * local);
                cloth.transform().set_rotation(facing);
                AddMesh(cloth, eng::MeshShape::Box, {Square, Square, 0.04f},
                        (row + column) % 2 == 0 ? black : white)
                    .cast_shadows = false;
            }
        }
        return flag;
    }

    // The lap line is only trigger volumes; a chequered banner on two posts shows where it
    // runs across the way.
    void BuildLapBanner(eng::GameObject& root, const LevelData::Box& line) {
        // The line has no rotation, so the longer ground side is taken as the one across the way.
        // A square line counts as running along x.
        const bool along_x = line.size.x >= line.size.z;
        const float span = along_x ? line.size.x : line.size.z;
        const glm::vec3 across = along_x ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        const float bottom = line.position.y - line.size.y * 0.5f;
        const float top = line.position.y + line.size.y * 0.5f;
        eng::GameObject& banner = Make(world_, "LapBanner", &root, line.position);
        const auto white = eng::make_material("lap_banner", {0.95f, 0.95f, 0.95f, 1.0f});
        const auto black = eng::make_material("lap_banner_dark", {0.08f, 0.08f, 0.08f, 1.0f});
        for (float end : {-0.5f, 0.5f}) {
            const glm::vec3 foot = line.position + across * (span * end);
            eng::GameObject& post =
                Make(world_, "Post", &banner, {foot.x, (bottom + top) * 0.5f, foot.z});
            AddMesh(post, eng::MeshShape::Cylinder, {0.2f, top - bottom, 0.2f}, white);
        }
        constexpr float Square = 0.5f;
        // The count is rounded down and the squares are then stretched to fill the span exactly:
        // 6.3 m gives 12 squares of 0.525 m. The minimum of 1 covers spans under half a metre and
        // keeps the division below from being by zero.
        const int squares = std::max(1, static_cast<int>(span / Square));
        const float size = span / static_cast<float>(squares);
        for (int row = 0; row < 2; ++row) {
            for (int i = 0; i < squares; ++i) {
                // Measured from the middle of the line: with a span of 6.3 m the first square is
                // centred at 0.2625 - 3.15 = -2.8875 m, flush with one post's axis.
                const float along = (static_cast<float>(i) + 0.5f) * size - span * 0.5f;
                const glm::vec3 at = line.position + across * along;
                eng::GameObject& cloth =
                    Make(world_, "Cloth", &banner,
                         {at.x, top - (static_cast<float>(row) + 0.5f) * size, at.z});
                const glm::vec3 extent =
                    along_x ? glm::vec3(size, size, 0.04f) : glm::vec3(0.04f, size, size);
                AddMesh(cloth, eng::MeshShape::Box, extent, (row + i) % 2 == 0 ? black : white)
                    .cast_shadows = false;
            }
        }
    }

    // A lap race's checkpoints make one lap, in the order their chain gives; the last one
    // leads to a spot just past the lap line, on the way to the first.
    void BuildLapChain(eng::GameObject& root, std::map<std::string, eng::GameObject*>& objects) {
        auto& lap = root.add_component<LapCheckPoints>();
        lap.waitingMaterial = checkpoint_;
        const LevelData::Checkpoint* last = nullptr;
        // Follows the `next` ids from the first checkpoint, so the lap keeps riding order even if
        // the list does not. The last `next` must name no checkpoint, as that ends the walk. A
        // checkpoint that no link reaches is left out of the lap.
        for (std::string id = data_.checkpoints.front().id; objects.count(id) != 0;) {
            lap.checkPoints.push_back(objects[id]);
            // This finds an entry each time: there is no finish on this path, so the ids in
            // `objects` are those of checkpoints.
            const auto at = std::find_if(data_.checkpoints.begin(), data_.checkpoints.end(),
                                         [&](const auto& point) { return point.id == id; });
            last = &*at;
            id = at->next;
        }
        const glm::vec3 line = data_.laps->line.position;
        glm::vec3 on = data_.checkpoints.front().volume.position - line;
        on.y = 0.0f;
        // Just the level direction matters. If the first checkpoint is straight above or below the
        // line, there is no direction to normalise, so +z is used instead of dividing by zero.
        on = glm::length(on) > 0.01f ? glm::normalize(on) : glm::vec3(0.0f, 0.0f, 1.0f);
        LevelData::Spot spot;
        spot.position = line + on * LapTargetAhead;
        // Heading 0 faces +z and 90 faces +x, hence atan2(x, z). With the first checkpoint due +x
        // of the line, the spot lies 3 m along +x and faces 90 degrees.
        spot.heading = glm::degrees(std::atan2(on.x, on.z));
        eng::GameObject& target = Spot(world_, root, "LapTarget", spot);
        lap.lapTarget = target;
        // `last` is set because the caller checks that there are checkpoints, so the walk above
        // takes at least one step.
        objects[last->id]->get_component<CheckPoint>()->nextPoint = target;
    }

    void BuildHealthKit(eng::GameObject& root, const LevelData::HealthKit& data) {
        eng::GameObject& object = Make(world_, "HealthKit", &root, data.position);
        auto& trigger = object.add_component<eng::CapsuleCollider>();
        trigger.set_radius(0.6f);
        trigger.set_height(1.6f);
        trigger.set_trigger(true);
        // The visible box is a child of its own, so the kit can hide it while its own object stays
        // active to bring it back.
        eng::GameObject& inner = Make(world_, "Inner", &object, data.position);
        AddMesh(inner, eng::MeshShape::Box, {0.6f, 0.6f, 0.6f},
                eng::make_material("health_kit", {0.9f, 0.15f, 0.15f, 1.0f}));
        auto& kit = object.add_component<HealthKit>();
        kit.healthToIncrease = data.amount;
        kit.Inner = inner;
        kit.capCollider = trigger;
    }

    void BuildRampCamera(eng::GameObject& root, const LevelData::RampCamera& data) {
        eng::GameObject& holder = Make(world_, "RampCamera", &root, data.camera);
        eng::GameObject& camera = Make(world_, "Camera", &holder, data.camera);
        camera.transform().look_at(data.ramp.position);
        SceneParts::AddShotCamera(camera, 2.0f);
        auto& look = camera.add_component<pkg::SmoothLookAt>();
        // The look-at starts switched off; the controller below holds its handle along with the
        // camera's.
        look.set_enabled(false);
        auto& controller = holder.add_component<RampController>();
        controller.camera = camera;
        controller.smooth = look;
        eng::GameObject& trigger = Make(world_, "RampTrigger", &root, data.trigger.position);
        // The trigger stands apart from the camera's holder and is turned to the ramp's yaw, so
        // its box lies square to the ramp. Without a size in the data it is 4 x 3 x 2 m.
        trigger.transform().set_rotation(SceneParts::Heading(data.ramp.rotation.y));
        SceneParts::AddTriggerBox(trigger, data.trigger.size.value_or(glm::vec3(4, 3, 2)));
        trigger.add_component<RampTrigger>().ramp = controller;
    }

    void BuildLaps(eng::GameObject& root, const LevelData::Laps& laps) {
        // Stays null when the level has no hurdle, and the checker is then given none.
        eng::GameObject* hurdle = nullptr;
        if (laps.hurdle) {
            hurdle = &Make(world_, "Hurdle", &root, laps.hurdle->position);
            AddMesh(*hurdle, eng::MeshShape::Box, laps.hurdle->size,
                    eng::make_material("hurdle", {0.9f, 0.8f, 0.1f, 1.0f}));
            hurdle->add_component<eng::BoxCollider>().set_size(laps.hurdle->size);
        }
        eng::GameObject& checker = Make(world_, "LapChecker", &root, laps.checker.position);
        SceneParts::AddTriggerBox(checker, laps.checker.size);
        auto& check = checker.add_component<FinishPointMechanism>();
        // The checker and the lap line carry the same component; this flag is what tells the two
        // apart.
        check.isfinishLineCorectChecker = true;
        check.hurdle = hurdle;

        eng::GameObject& guard = Make(world_, "LapGuard", &root, laps.guard.position);
        SceneParts::AddTriggerBox(guard, laps.guard.size);
        eng::GameObject& post = Make(world_, "LapPost", &root, laps.guard.position);
        AddMesh(post, eng::MeshShape::Cylinder, {0.3f, 3.0f, 0.3f},
                eng::make_material("lap_post", {0.95f, 0.95f, 0.95f, 1.0f}));
        // The post is a drawn mark without a collider, unlike the hurdle. LapReadout hides itself
        // when there is no FinishLineController, so a lap level needs this one.
        guard.add_component<FinishLineController>().cylinder = post;

        eng::GameObject& line = Make(world_, "LapLine", &root, laps.line.position);
        SceneParts::AddTriggerBox(line, laps.line.size);
        line.add_component<FinishPointMechanism>();
        BuildLapBanner(root, laps.line);
        BuildExplosion(root, laps);
    }

    void BuildExplosion(eng::GameObject& root, const LevelData::Laps& laps) {
        eng::GameObject& holder = Make(world_, "Explosion", &root, laps.explosion);
        auto& explosion = holder.add_component<ExplosionController>();
        // Built inactive, so the blast is not seen until its object is switched on.
        eng::GameObject& particle = Make(world_, "Blast", &holder, laps.explosion, false);
        auto& blast = particle.add_component<eng::ParticleSystem>();
        blast.duration = 1.5f;
        explosion.particle = particle;
        const auto crate_colour = eng::make_material("crate", {0.55f, 0.38f, 0.2f, 1.0f});
        for (int i = 0; i < laps.crates; ++i) {
            // Crates stack in two columns, two to a layer: numbers 0 and 1 are centred 0.4 m up,
            // which rests a 0.8 m crate on the explosion point's level, and 2 and 3 are at 1.25 m.
            // The 0.85 m step leaves 5 cm between layers.
            const glm::vec3 at =
                laps.explosion + glm::vec3(static_cast<float>(i % 2) * 1.1f,
                                           0.4f + static_cast<float>(i / 2) * 0.85f, 0);
            eng::GameObject& crate = Make(world_, "Crate", &holder, at);
            crate.layer = SceneLayers::Props;
            AddMesh(crate, eng::MeshShape::Box, glm::vec3(0.8f), crate_colour);
            crate.add_component<eng::BoxCollider>().set_size(glm::vec3(0.8f));
            // A crate needs a body of its own to be thrown; the drum below has neither body nor
            // collider and goes on the list of parts to switch off.
            crate.add_component<eng::Rigidbody>().set_mass(5.0f);
            explosion.partsToExplode.push_back(crate);
        }
        // A fuel drum that the blast takes away.
        eng::GameObject& drum =
            Make(world_, "Drum", &holder, laps.explosion + glm::vec3(-1.2f, 0.6f, 0));
        AddMesh(drum, eng::MeshShape::Cylinder, {0.7f, 1.2f, 0.7f},
                eng::make_material("drum", {0.75f, 0.1f, 0.1f, 1.0f}));
        drum.layer = SceneLayers::Props;
        explosion.partsToDeactive.push_back(drum);
    }

    eng::World& world_;
    const LevelData::Level& data_;
    eng::MaterialRef checkpoint_;
    Built built_;
};

} // namespace

// The builder lives just for this call; the result is returned by value and does not depend on it.
Built Build(eng::World& world, const LevelData::Level& data, const eng::MaterialRef& checkpoint) {
    return Builder(world, data, checkpoint).Build();
}

} // namespace LevelBuilder
