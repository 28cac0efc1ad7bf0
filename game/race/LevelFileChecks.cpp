#include "game/race/LevelFileChecks.h"

#include "game/race/LevelLimits.h"
#include "game/race/SceneParts.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace LevelFileChecks {
namespace {

using LevelData::Level;
using TomlReader::Section;

// A point in a piece's own frame: its centre at the origin, its sides along the axes.
glm::vec3 InPiece(const LevelData::Piece& piece, glm::vec3 point) {
    return glm::inverse(SceneParts::Euler(piece.rotation)) * (point - piece.position);
}

// Whether the start stands on `piece`: over its top, at most StartAbove above and
// StartBelow below it.
bool StandsOn(const LevelData::Piece& piece, glm::vec3 start) {
    const glm::vec3 q = InPiece(piece, start);
    const glm::vec3 half = piece.size * 0.5f;
    const float above = q.y - half.y;
    return std::abs(q.x) <= half.x && std::abs(q.z) <= half.z && above <= StartAbove &&
           above >= -StartBelow;
}

// Distance from `point` to the space a rider on `piece` can be in: over its top (or just
// off its edge) up to Reach above it.
float DistanceToReach(const LevelData::Piece& piece, glm::vec3 point) {
    const glm::vec3 q = InPiece(piece, point);
    const glm::vec3 half = piece.size * 0.5f;
    const glm::vec3 low(-half.x, half.y, -half.z);
    const glm::vec3 high(half.x, half.y + Reach, half.z);
    return glm::length(q - glm::clamp(q, low, high));
}

// The trigger's reach from its centre: its radius, or half its box's diagonal.
float Extent(const LevelData::Volume& volume) {
    return volume.size ? glm::length(*volume.size) * 0.5f : volume.radius;
}

bool Reachable(const Level& level, const LevelData::Volume& volume) {
    return std::any_of(level.pieces.begin(), level.pieces.end(), [&](const LevelData::Piece& p) {
        return DistanceToReach(p, volume.position) <= Extent(volume);
    });
}

void Footing(const Level& level, Section& root) {
    const bool stands = std::any_of(level.pieces.begin(), level.pieces.end(), [&](const auto& p) {
        return StandsOn(p, level.start.position);
    });
    if (!stands) {
        root.ErrorAt("start", "the start stands on nothing: put it on the top of a [[deck]], "
                              "[[box]] or [[ramp]] (at most " +
                                  std::to_string(static_cast<int>(StartAbove)) + " m above it)");
    }
    auto check = [&](const LevelData::Checkpoint& point, const std::string& what) {
        if (!Reachable(level, point.volume)) {
            root.ErrorAt(TomlReader::Place{point.line, point.column},
                         what + " lies out of reach: no deck, box or ramp has its top within " +
                             std::to_string(static_cast<int>(Reach)) + " m below it");
        }
    };
    for (const LevelData::Checkpoint& point : level.checkpoints) {
        check(point, "the checkpoint " + TomlReader::Echo(point.id));
    }
    if (level.finish) {
        check(*level.finish, "the finish");
    }
}

// One limit: `count` of `what` at most `most`; said at the first table of `key`.
void Limit(Section& root, std::size_t count, std::size_t most, const std::string& what,
           const char* key) {
    if (count > most) {
        root.ErrorAt(key, "the level has " + std::to_string(count) + " " + what + "; at most " +
                              std::to_string(most) +
                              " keep the race at full frame rate (see docs/LEVELS.md)");
    }
}

void Limits(const Level& level, Section& root) {
    Limit(root, level.pieces.size(), LevelLimits::Pieces, "solid pieces (decks, boxes, ramps)",
          "deck");
    const std::size_t triggers = level.checkpoints.size() + level.health_kits.size() +
                                 level.fall_zones.size() + level.brake_zones.size() +
                                 level.ramps.size();
    Limit(root, triggers, LevelLimits::Triggers,
          "trigger volumes (checkpoints, health kits, fall zones, brake zones, ramp cameras)",
          "checkpoint");
    Limit(root, level.opponents.size(), LevelLimits::Opponents, "opponents", "opponent");
    std::size_t points = 0;
    for (const LevelData::Route& route : level.routes) {
        points += route.points.size();
    }
    Limit(root, points, LevelLimits::RoutePoints, "route points", "route");
    Limit(root, level.intro_cameras.size(), LevelLimits::IntroCameras, "intro cameras",
          "intro_camera");
}

using Rule = void (*)(const Level&, Section&);
// The limits come first: a level past them is not worth walking piece by piece.
constexpr Rule Rules[] = {&Limits, &Footing};

} // namespace

void Run(const Level& level, Section& root) {
    for (const Rule rule : Rules) {
        rule(level, root);
    }
}

} // namespace LevelFileChecks
