#include "game/race/LevelFileChecks.h"

#include "game/race/LevelLimits.h"
#include "game/race/SceneParts.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

// Distance from `point` to the space a rider on `piece` can be in: over its top, up to
// Reach above it.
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
                              "[[box]] or [[ramp]] (at most 2 m above it, 0.5 m into it)");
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

// A piece's box in world axes (the box around it when rotated).
struct Bounds {
    glm::vec3 low;
    glm::vec3 high;
    float Volume() const {
        const glm::vec3 d = high - low;
        return d.x * d.y * d.z;
    }
};

Bounds BoundsOf(const LevelData::Piece& piece) {
    const glm::mat3 turn = glm::mat3_cast(SceneParts::Euler(piece.rotation));
    const glm::vec3 half = piece.size * 0.5f;
    glm::vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        extent += glm::abs(turn[axis]) * half[axis];
    }
    return {piece.position - extent, piece.position + extent};
}

float SharedVolume(const Bounds& a, const Bounds& b) {
    const glm::vec3 d = glm::min(a.high, b.high) - glm::max(a.low, b.low);
    return d.x > 0.0f && d.y > 0.0f && d.z > 0.0f ? d.x * d.y * d.z : 0.0f;
}

// Pieces stacked inside each other are drawn over each other at every frame (1000 decks in
// one place took seconds a frame to draw): a piece may share more than half of its volume,
// or of the other's, with at most LevelLimits::Overlaps others. A box standing on a deck or
// sunk a little into it shares almost none.
void Overlaps(const Level& level, Section& root) {
    std::vector<Bounds> bounds;
    bounds.reserve(level.pieces.size());
    for (const LevelData::Piece& piece : level.pieces) {
        bounds.push_back(BoundsOf(piece));
    }
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        std::size_t inside = 0;
        for (std::size_t j = 0; j < bounds.size(); ++j) {
            const float smaller = std::min(bounds[i].Volume(), bounds[j].Volume());
            inside += j != i && SharedVolume(bounds[i], bounds[j]) > 0.5f * smaller;
        }
        if (inside > LevelLimits::Overlaps) {
            const glm::vec3 p = level.pieces[i].position;
            char at[96];
            std::snprintf(at, sizeof at, "[%.2f, %.2f, %.2f]", p.x, p.y, p.z);
            root.ErrorAt("deck", "the piece at " + std::string(at) + " lies mostly inside " +
                                     std::to_string(inside) + " other pieces; at most " +
                                     std::to_string(LevelLimits::Overlaps) +
                                     " (pieces drawn over each other cost every frame)");
            return;
        }
    }
}

using Rule = void (*)(const Level&, Section&);
// The limits come first: a level past them is not worth walking piece by piece.
constexpr Rule Rules[] = {&Limits, &Overlaps, &Footing};

} // namespace

void Run(const Level& level, Section& root) {
    for (const Rule rule : Rules) {
        rule(level, root);
    }
}

} // namespace LevelFileChecks
